/*
 * Ties a simulation to an engine. The constructor enters the world in a process-wide list and
 * among the engine's systems, and the destructor undoes both. current() searches that list for the
 * running engine, while settings, stats, queries and steps are forwarded to the simulation the
 * world owns.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Engine.h"
#include "physics/bullet/Simulation.h"

namespace platform {
namespace {
// One world per engine; tests run engines one after another, the host has one.
std::vector<std::pair<const Engine*, PhysicsWorld*>>& worlds() {
    // Built on first use, so the list is ready however early the first world is made.
    static std::vector<std::pair<const Engine*, PhysicsWorld*>> list;
    return list;
}
} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), simulation_(std::make_unique<Simulation>()) {
    worlds().emplace_back(&engine, this);
    engine.addSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Uses the engine reference, so the engine must still be alive here.
    engine_.removeSystem(this);
    std::erase_if(worlds(), [this](const auto& entry) { return entry.second == this; });
}

PhysicsWorld* PhysicsWorld::current() {
    const Engine* engine = Engine::current();
    // Entries are keyed by the address of a real engine, so with no running engine nothing matches
    // and the result is null. If two worlds share an engine, the one made first is found.
    for (const auto& [e, world] : worlds())
        if (e == engine) return world;
    return nullptr;
}

glm::vec3 PhysicsWorld::gravity() const { return simulation_->gravity(); }
void PhysicsWorld::setGravity(const glm::vec3& gravity) { simulation_->setGravity(gravity); }
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) { simulation_->setLayerCollision(a, b, collide); }
bool PhysicsWorld::layersCollide(int a, int b) const { return simulation_->layersCollide(a, b); }
float PhysicsWorld::maxTravelPerSubstep() const { return simulation_->maxTravel(); }
void PhysicsWorld::setMaxTravelPerSubstep(float distance) { simulation_->setMaxTravel(distance); }
int PhysicsWorld::maxSubsteps() const { return simulation_->maxSubsteps(); }
void PhysicsWorld::setMaxSubsteps(int substeps) { simulation_->setMaxSubsteps(substeps); }
const PhysicsStats& PhysicsWorld::stats() const { return simulation_->stats(); }
void PhysicsWorld::syncTransforms() { simulation_->sync(); }
void PhysicsWorld::fixedStep(float dt) { simulation_->step(dt); }
void PhysicsWorld::endFrame() { simulation_->flushRemovals(); }

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask) {
    return simulation_->raycast(ray, maxDistance, hit, layerMask);
}

} // namespace platform
