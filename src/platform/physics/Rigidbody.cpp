/*
 * Keeps a body's settings and hands them to the simulation through record_, which stays null while
 * the body has no place in it. Setters store the value and then mark the record, so the simulated
 * body is configured later than the getters change. Velocities have two homes: the members hold
 * them until a simulated body exists, and from then on the getters read that body.
 */
#include "physics/Rigidbody.h"

#include "core/GameObject.h"
#include "physics/PhysicsWorld.h"
#include "physics/bullet/BulletMath.h"
#include "physics/bullet/Simulation.h"

namespace platform {

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->simulation().addRigidbody(*this);
}

void Rigidbody::onDisable() {
    // Goes through the record's own simulation rather than the current world, as a different
    // engine may be running by now.
    if (record_ != nullptr) record_->simulation->removeRigidbody(*this);
}

void Rigidbody::changed() {
    if (record_ != nullptr) record_->simulation->markForConfigure(*record_);
}

void Rigidbody::setMass(float mass) {
    // Zero, negative and NaN masses leave the old one in place, so addForce can divide by it.
    mass_ = mass > 0.0f ? mass : mass_;
    changed();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    changed();
}

void Rigidbody::setUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    changed();
}

void Rigidbody::setDrag(float drag) {
    drag_ = drag;
    changed();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    changed();
}

void Rigidbody::setConstraints(unsigned constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    changed();
}

glm::vec3 Rigidbody::linearFactor() const {
    return {constraints_ & FreezePositionX ? 0.0f : 1.0f, constraints_ & FreezePositionY ? 0.0f : 1.0f,
            constraints_ & FreezePositionZ ? 0.0f : 1.0f};
}

glm::vec3 Rigidbody::angularFactor() const {
    return {constraints_ & FreezeRotationX ? 0.0f : 1.0f, constraints_ & FreezeRotationY ? 0.0f : 1.0f,
            constraints_ & FreezeRotationZ ? 0.0f : 1.0f};
}

glm::vec3 Rigidbody::velocity() const {
    if (record_ == nullptr || !record_->body) return velocity_;
    return toGlm(record_->body->getLinearVelocity());
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    // The factors are 0 or 1 per axis, so with x frozen (3, 4, 0) is stored as (0, 4, 0).
    velocity_ = velocity * linearFactor();
    if (record_ == nullptr || !record_->body) return;
    // Waking comes before the mode check, because a body still held as Resting would not take the
    // velocity below. A zero velocity wakes nothing.
    if (velocity_ != glm::vec3(0.0f)) record_->simulation->wake(*record_);
    if (record_->mode == BodyRecord::Mode::Dynamic) record_->body->setLinearVelocity(toBt(velocity_));
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (record_ == nullptr || !record_->body) return angularVelocity_;
    return toGlm(record_->body->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity * angularFactor();
    if (record_ == nullptr || !record_->body) return;
    if (angularVelocity_ != glm::vec3(0.0f)) record_->simulation->wake(*record_);
    if (record_->mode == BodyRecord::Mode::Dynamic) record_->body->setAngularVelocity(toBt(angularVelocity_));
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    switch (mode) {
    // Adds to the present motion: an impulse of 6 on a mass of 2 raises the speed by 3. Going
    // through setVelocity also applies the frozen axes and the wake.
    case ForceMode::Impulse: setVelocity(velocity() + force / mass_); break;
    case ForceMode::VelocityChange: setVelocity(velocity() + force); break;
    case ForceMode::Force:
    case ForceMode::Acceleration:
        // Unlike the two modes above, which fall back on the stored velocity, a force has nowhere
        // to wait without a record and is dropped.
        if (record_ == nullptr) return;
        record_->simulation->wake(*record_);
        // Calls before the next step add up. An acceleration is turned into a force by the mass,
        // so that the mass cancels out in the motion.
        record_->pendingForce += mode == ForceMode::Force ? force : force * mass_;
        break;
    }
}

void Rigidbody::startResting(std::vector<Ref<GameObject>> supports) { startSupports_ = std::move(supports); }

glm::vec3 Rigidbody::position() const {
    if (record_ == nullptr || !record_->body) return transform().position();
    return toGlm(record_->body->getWorldTransform().getOrigin());
}

bool Rigidbody::isSleeping() const {
    if (record_ == nullptr || !record_->body) return false;
    // A held body counts as sleeping whatever activation state Bullet gives it.
    return record_->mode == BodyRecord::Mode::Resting || !record_->body->isActive();
}

void Rigidbody::wakeUp() {
    if (record_ != nullptr) record_->simulation->wake(*record_);
}

void Rigidbody::sleep() {
    if (record_ == nullptr || !record_->body || record_->mode != BodyRecord::Mode::Dynamic) return;
    record_->body->setLinearVelocity(btVector3(0, 0, 0));
    record_->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call sets the state even where Bullet's plain setter would refuse; the velocities
    // are cleared first so that no old motion resumes on waking.
    record_->body->forceActivationState(ISLAND_SLEEPING);
}

} // namespace platform
