/*
 * Intersects rays with the box in the object's own space and converts the hit back to world space.
 */
#include "physics/BoxCollider.h"

#include "core/Transform.h"
#include "physics/RayMath.h"

namespace platform {

void BoxCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(const glm::vec3& size) {
    // A negative size would swap the two corners computed in raycastShape.
    size_ = glm::abs(size);
    shapeChanged();
}

bool BoxCollider::raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Ray local = RayMath::toLocal(transform(), ray);
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!RayMath::box(local, center_ - size_ * 0.5f, center_ + size_ * 0.5f, maxDistance, t, n)) return false;
    hit.distance = t;
    // t is used on both rays, so toLocal must preserve the ray parameter.
    hit.point = ray.origin + ray.direction * t;
    hit.normal = RayMath::normalToWorld(transform(), n);
    return true;
}

} // namespace platform
