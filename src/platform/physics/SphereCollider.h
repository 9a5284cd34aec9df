#pragma once
#include <glm/glm.hpp>

#include "physics/Collider.h"

namespace platform {

// A sphere around `center`; its radius grows with the largest axis of the object's scale, so it
// stays a sphere under any scale. The default matches the engine's sphere mesh (diameter 1).
class SphereCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Sphere; }
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    // The radius in world units.
    float worldRadius() const;

protected:
    bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace platform
