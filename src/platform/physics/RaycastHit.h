#pragma once
#include <glm/glm.hpp>

namespace platform {

class Collider;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // The mesh's texture coordinate at the hit; only non-convex mesh colliders report one.
    glm::vec2 textureCoord{0.0f};
    int triangleIndex = -1;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
};

} // namespace platform
