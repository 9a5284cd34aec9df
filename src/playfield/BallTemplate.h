#pragma once
#include <glm/glm.hpp>

#include "platform/physics/PhysicsMaterial.h"

namespace platform {
class GameObject;
}

// The pooled ball: a unit-diameter sphere body on the ball layer that only moves within the
// horizontal plane it was spawned in, never spins, and rebounds from anything with its whole
// speed; a visual child looks along its flight.
class BallTemplate {
public:
    static constexpr int ballLayer = 7;
    static constexpr float radius = 0.5f;
    // Deep ink against the cream floor, so the balls read at a glance.
    static constexpr glm::vec4 color{0.18f, 0.16f, 0.36f, 1.0f};

    // Fills an empty object (a pool's prefab).
    static void build(platform::GameObject& ball);
    // Bounciness 1 under the Maximum rule keeps the speed against any surface; no friction, so
    // a rebound only turns the ball.
    static platform::PhysicsMaterial material();
};
