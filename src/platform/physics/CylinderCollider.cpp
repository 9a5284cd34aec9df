/*
 * Intersects rays with an upright cylinder whose scaled dimensions are worked out at query time,
 * so each cast sees the object's current scale.
 */
#include "physics/CylinderCollider.h"

#include <algorithm>

#include "core/Transform.h"
#include "physics/RayMath.h"

namespace platform {

void CylinderCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

void CylinderCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

void CylinderCollider::setHeight(float height) {
    height_ = std::abs(height);
    shapeChanged();
}

bool CylinderCollider::raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Tested in the cylinder's own frame without scale, which keeps it round under any scale.
    const glm::vec3 s = glm::abs(transform().lossyScale());
    // Rotation and translation keep lengths, so t is a world distance without conversion.
    const glm::quat toFrame = glm::inverse(transform().rotation());
    const glm::vec3 centre = transform().transformPoint(center_);
    const Ray local{toFrame * (ray.origin - centre), toFrame * ray.direction};
    float t = 0.0f;
    glm::vec3 n(0.0f);
    // Radius 0.5 and height 2 under scale (2, 3, 1) give radius 1 and half height 3.
    if (!RayMath::cylinder(local, radius_ * std::max(s.x, s.z), height_ * 0.5f * s.y, maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    // Rotation alone is enough because the frame carries no scale.
    hit.normal = transform().rotation() * n;
    return true;
}

} // namespace platform
