/*
 * Connects a collider to the current world's simulation when enabled and detaches it when
 * disabled. record_ is the link: while it is null, shape and material changes are merely stored,
 * otherwise its simulation is told. Ray queries need no record.
 */
#include "physics/Collider.h"

#include "core/GameObject.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/bullet/Simulation.h"

namespace platform {

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->simulation().addCollider(*this);
}

void Collider::onDisable() {
    if (record_ != nullptr) record_->simulation->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (record_ != nullptr) record_->simulation->markForBuild(*record_);
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (record_ != nullptr) record_->simulation->refreshMaterial(*record_);
}

Rigidbody* Collider::attachedRigidbody() const { return getComponent<Rigidbody>(); }

bool Collider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Objects still being built (not yet woken) can be queried: scene preparation does so.
    if (!enabled() || !gameObject().activeInHierarchy()) return false;
    // A zero direction cannot be normalized below.
    if (glm::length(ray.direction) < 1e-12f) return false;
    RaycastHit h;
    // Normalizing makes maxDistance a world length, even for a direction of length 2.
    if (!raycastShape({ray.origin, glm::normalize(ray.direction)}, maxDistance, h)) return false;
    h.collider = const_cast<Collider*>(this);
    h.transform = &transform();
    // Copied only on success, so a miss leaves the caller's hit untouched.
    hit = h;
    return true;
}

} // namespace platform
