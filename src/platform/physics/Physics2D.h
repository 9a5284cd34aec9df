#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "physics/RaycastHit2D.h"

namespace platform {

// Planar queries for the pointer: rays in the world's x/y plane at z = 0, against the colliders
// of the running engine's world where they cross that plane.
class Physics2D {
public:
    static RaycastHit2D raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = 0xffffffffu);
};

} // namespace platform
