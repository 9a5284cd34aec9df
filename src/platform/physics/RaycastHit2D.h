#pragma once
#include <glm/glm.hpp>

namespace platform {

class Collider;

// The result of a planar ray cast; false when nothing was hit.
struct RaycastHit2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f; // of the cast's length
    Collider* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace platform
