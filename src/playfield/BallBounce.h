#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

// Launches a ball in a random direction within its spawn point's plane and keeps it flying at
// exactly the current upgrade speed: the physics only turns it, every frame after all updates
// the speed is imposed again. A ball that leaves the ±30 square is put back at the origin.
class BallBounce : public platform::Component {
public:
    // Shared by every ball; copied from the published upgrade manager at each launch.
    static platform::Ref<platform::Component> upgradeManager;
    static constexpr float limit = 30.0f;
    // Below this speed a ball counts as stopped and stays at rest.
    static constexpr float stoppedSpeed = 0.00001f;

    platform::Ref<platform::Rigidbody> _rb;

    void doInit();
    void addForce();
    void checkLimites();

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void keepSpeed();
};
