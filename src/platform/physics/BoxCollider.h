#pragma once
#include <glm/glm.hpp>

#include "physics/Collider.h"

namespace platform {

// A box of `size` around `center`, both in the object's own space (unit cube by default).
class BoxCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Box; }
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);

protected:
    bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace platform
