/*
 * Keeps a sphere's centre and radius, reports each change through shapeChanged, and answers ray
 * casts in world space, where the scaled shape is still a sphere.
 */
#include "physics/SphereCollider.h"

#include <algorithm>

#include "core/Transform.h"
#include "physics/RayMath.h"

namespace platform {

void SphereCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

float SphereCollider::worldRadius() const {
    // Mirrored axes count by their size: radius 0.5 under scale (-3, 1, 2) gives 1.5.
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return radius_ * std::max({s.x, s.y, s.z});
}

bool SphereCollider::raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!RayMath::sphere(ray, transform().transformPoint(center_), worldRadius(), maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    hit.normal = n;
    return true;
}

} // namespace platform
