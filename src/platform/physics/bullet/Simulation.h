#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "physics/PhysicsStats.h"
#include "physics/RaycastHit.h"
#include "physics/bullet/BodyRecord.h"
#include "physics/bullet/Broadphase.h"
#include "physics/bullet/ContactSolver.h"
#include "physics/bullet/ContactTracker.h"
#include "physics/bullet/LayerFilter.h"
#include "physics/bullet/RestingBodies.h"
#include "physics/bullet/SolverWorld.h"
#include "physics/bullet/SortedDispatcher.h"
#include "render/Ray.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// The Bullet side of a PhysicsWorld: one record per object with colliders or a body, the Bullet
// world they live in, the contact tracking and the resting bodies. Components register here when
// enabled and leave when disabled or destroyed; their changes are applied lazily by sync(), which
// every step and query runs first, so what code did during a frame is what the next step sees.
class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addRigidbody(Rigidbody& rigidbody);
    void removeRigidbody(Rigidbody& rigidbody);
    void markForBuild(BodyRecord& record);
    void markForConfigure(BodyRecord& record);
    void refreshMaterial(BodyRecord& record);
    // Code is about to move or push the body: a resting body becomes dynamic again.
    void wake(BodyRecord& record);
    void setMode(BodyRecord& record, BodyRecord::Mode mode);
    // The record changed (made, marked, moved, another layer): the next sync visits it.
    void listForSync(BodyRecord& record);

    void sync();
    // Takes the bodies of gone records out of the world, all at once.
    void flushRemovals();
    void step(float dt);
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask);
    bool checkSphere(const glm::vec3& center, float radius, std::uint32_t layerMask, const GameObject* ignore);

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& gravity);
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return filter_.collides(a, b); }
    float maxTravel() const { return maxTravel_; }
    void setMaxTravel(float distance) { maxTravel_ = distance > 0 ? distance : maxTravel_; }
    int maxSubsteps() const { return maxSubsteps_; }
    void setMaxSubsteps(int substeps) { maxSubsteps_ = substeps > 0 ? substeps : 1; }
    const PhysicsStats& stats() const { return stats_; }

private:
    BodyRecord& recordFor(GameObject& object);
    // A component left the record: rebuilt with what remains, or gone with the last one.
    void changedOrGone(BodyRecord& record);
    void destroyRecord(BodyRecord& record);
    void enterMode(BodyRecord& record, BodyRecord::Mode mode);
    BodyRecord::Mode modeOf(const BodyRecord& record) const;
    bool canRest(const BodyRecord& record) const;
    void build(BodyRecord& record);
    void applySettings(BodyRecord& record);
    void configure(BodyRecord& record);
    void setMassProperties(BodyRecord& record);
    void addToWorld(BodyRecord& record);
    void removeFromWorld(BodyRecord& record);
    // The broadphase bounds after the shape or pose changed; see loosenBounds.
    void refreshBounds(BodyRecord& record);
    void loosenBounds(BodyRecord& record);
    void unlistRested();
    void syncOne(BodyRecord& record);
    void syncRecord(BodyRecord& record);
    void unlistForSync(BodyRecord& record);
    void movingMayChange(BodyRecord& record);
    void holdStartResting();
    void refilterAll();
    int substepsFor(float dt) const;
    void applyForces();
    void writeBack();
    void refreshMoving();

    btDefaultCollisionConfiguration configuration_;
    SortedDispatcher dispatcher_{&configuration_};
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereCylinder_;
    Broadphase broadphase_;
    ContactSolver solver_;
    SolverWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    LayerFilter filter_;
    ContactTracker contacts_;
    RestingBodies resting_{*this};

    std::vector<std::unique_ptr<BodyRecord>> records_;
    std::unordered_map<const GameObject*, BodyRecord*> byObject_;
    std::vector<std::unique_ptr<BodyRecord>> gone_; // until flushRemovals
    std::vector<BodyRecord*> toSync_;
    std::vector<BodyRecord*> moving_; // the dynamic records with a body
    std::vector<BodyRecord*> movingChanges_; // records whose mode changed since refreshMoving
    // Built this sync with supports to start resting on: they enter the world once held or not.
    std::vector<BodyRecord*> startResting_;
    bool refilter_ = false;
    bool restedInPlace_ = false; // a body came to rest in place since the last unlistRested
    std::uint32_t nextId_ = 1;
    int restingCount_ = 0;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    float maxTravel_ = 0.1f;
    int maxSubsteps_ = 16;
    PhysicsStats stats_;
};

} // namespace platform
