#include "playfield/BallBounce.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Rigidbody.h"
#include "economy/IBallUpgrades.h"

using platform::ForceMode;
using platform::Rigidbody;

platform::Ref<platform::Component> BallBounce::upgradeManager;

void BallBounce::awake() { _rb = getComponent<Rigidbody>(); }

// A ball made by its pool is launched by the spawner and again here, on its first frame; the
// second direction is the one it flies.
void BallBounce::start() { doInit(); }

void BallBounce::doInit() {
    upgradeManager = IBallUpgrades::Instance;
    const float yaw = platform::Random::range(0.0f, 360.0f);
    transform().setLocalRotation(platform::Rotation::euler({0.0f, yaw, 0.0f}));
    addForce();
}

void BallBounce::addForce() {
    Rigidbody* rb = _rb.get();
    if (rb == nullptr) return;
    // Through kinematic and back, so no earlier motion survives the launch.
    rb->setKinematic(true);
    rb->setVelocity(glm::vec3(0.0f));
    rb->setAngularVelocity(glm::vec3(0.0f));
    rb->setKinematic(false);
    rb->addForce(transform().forward() * 1.0f, ForceMode::Impulse);
}

void BallBounce::lateUpdate() {
    checkLimites();
    keepSpeed();
}

void BallBounce::checkLimites() {
    const glm::vec3 p = transform().position();
    if (p.x > limit || p.z > limit || p.x < -limit || p.z < -limit) transform().setPosition(glm::vec3(0.0f));
}

void BallBounce::keepSpeed() {
    Rigidbody* rb = _rb.get();
    const IBallUpgrades* upgrades = IBallUpgrades::of(upgradeManager);
    if (rb == nullptr || upgrades == nullptr) return;
    const glm::vec3 v = rb->velocity();
    const float speed = glm::length(v);
    rb->setVelocity(speed <= stoppedSpeed ? glm::vec3(0.0f) : v / speed * upgrades->getBallSpeed());
}
