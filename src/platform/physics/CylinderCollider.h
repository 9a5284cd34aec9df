#pragma once
#include <glm/glm.hpp>

#include "physics/Collider.h"

namespace platform {

// An upright cylinder (along the object's up axis) around `center`. Its radius follows the larger
// of the object's x and z scale, its height the y scale. The default matches the engine's
// cylinder mesh (diameter 1, height 2).
class CylinderCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Cylinder; }
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);

protected:
    bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

} // namespace platform
