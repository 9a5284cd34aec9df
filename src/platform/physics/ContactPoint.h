#pragma once
#include <glm/glm.hpp>

namespace platform {

class Collider;

// One point of a contact, seen from the object the contact is reported to.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // from the other object towards this one
    float separation = 0.0f; // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

} // namespace platform
