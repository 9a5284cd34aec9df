#pragma once
#include "economy/IBallSpawn.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Pool;
class Transform;
} // namespace platform

// Brings balls into play from their pool at the spawn point and returns them all at once.
class BallSpawner : public platform::Component, public IBallSpawn {
public:
    platform::Pool* ballPool = nullptr; // owned by the engine's pools
    platform::Ref<platform::Transform> spawnPos;

    void spawnBall() override;
    void despawnAllBalls();
};
