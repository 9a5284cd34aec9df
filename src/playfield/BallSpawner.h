#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "economy/IBallSpawn.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Pool;
class Transform;
} // namespace platform

// Brings balls into play from their pool at the spawn point and returns them all at once.
//
// Balls come in one after another at the same point, many in one frame when play starts. Each
// one is put on the free spot nearest to the spawn point in the spawn point's plane, reached from
// it without crossing a wall or a piece: a ball that starts inside another ball, a wall or a
// piece is shot out of it by the solver, through a wall or into a pinch where it stays.
class BallSpawner : public platform::Component, public IBallSpawn {
public:
    platform::Pool* ballPool = nullptr; // owned by the engine's pools
    platform::Ref<platform::Transform> spawnPos;

    // Space kept between a new ball and the balls around it.
    static constexpr float clearance = 0.1f;
    // How many spots the search looks at before it settles for the one least crowded by balls.
    static constexpr int searchSpots = 2048;

    void spawnBall() override;
    void despawnAllBalls();

private:
    struct Placed {
        glm::vec3 position;
        float radius;
    };
    void placeClear(platform::GameObject& ball) const;
    std::vector<Placed> ballsInPlay(const platform::GameObject& except) const;
};
