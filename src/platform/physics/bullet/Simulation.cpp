#include "physics/bullet/Simulation.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/bullet/BulletMath.h"
#include "physics/bullet/SphereBoxContact.h"
#include "physics/bullet/SphereCylinderContact.h"

namespace platform {
namespace {
const BodyRecord* recordOf(const btCollisionObject* object) {
    return static_cast<const BodyRecord*>(object->getUserPointer());
}

// Bullet multiplies the two restitutions by default; the materials decide instead.
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const BodyRecord* ra = recordOf(a);
    const BodyRecord* rb = recordOf(b);
    if (ra == nullptr || rb == nullptr) return a->getRestitution() * b->getRestitution();
    return PhysicsMaterial::combinedBounciness(ra->material, rb->material);
}

btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const BodyRecord* ra = recordOf(a);
    const BodyRecord* rb = recordOf(b);
    if (ra == nullptr || rb == nullptr) return a->getFriction() * b->getFriction();
    return PhysicsMaterial::combinedFriction(ra->material, rb->material);
}

bool samePosition(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b) <= 1e-5f * (1.0f + glm::length(b));
}
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f; }
bool sameScale(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) <= 1e-6f * (1.0f + glm::length(b)); }

// A resting body keeps the shapes it moved with.
ShapeSet::Motion motionOf(BodyRecord::Mode mode) {
    switch (mode) {
    case BodyRecord::Mode::Static: return ShapeSet::Motion::Fixed;
    case BodyRecord::Mode::Kinematic: return ShapeSet::Motion::Driven;
    case BodyRecord::Mode::Dynamic:
    case BodyRecord::Mode::Resting: return ShapeSet::Motion::Simulated;
    }
    return ShapeSet::Motion::Simulated;
}

// Drag is the share of speed lost per second as 1 - e^-drag; Bullet's damping is that share.
float damping(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }
} // namespace

Simulation::Simulation() {
    // Bullet leaves sphere against box to its general convex test, whose normals are off by up to
    // a milliradian; its exact sphere-box test keeps every rebound of a ball off a wall exact.
    auto sphereBox = std::make_unique<SphereBoxContact::CreateFunc>();
    auto boxSphere = std::make_unique<SphereBoxContact::CreateFunc>();
    boxSphere->m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox.get());
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere.get());
    sphereBox_ = std::move(sphereBox);
    boxSphere_ = std::move(boxSphere);
    // A ball against a bumper keeps Bullet's convex test, skipped while they are clearly apart.
    if (const auto* convex = dynamic_cast<const btConvexConvexAlgorithm::CreateFunc*>(
            configuration_.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE))) {
        sphereCylinder_ = std::make_unique<SphereCylinderContact::CreateFunc>(*convex);
        dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, sphereCylinder_.get());
        dispatcher_.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, sphereCylinder_.get());
    }
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
    gCalculateCombinedFrictionCallback = &combinedFriction;
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // The broadphase pairs fattened bounds; only pairs whose true bounds meet reach the narrowphase.
    dispatcher_.setNearCallback(&Broadphase::nearCallback);
    world_.setGravity(toBt(gravity_));
    // Only bodies that move get their bounds refreshed; code that moves the others does it.
    world_.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world_.getSolverInfo();
    // Overlaps are pushed apart without adding speed, so a rebound returns exactly its speed.
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = 0.0f;
    // Even a shallow graze rebounds instead of sliding along the surface.
    info.m_restitutionVelocityThreshold = 0.01f;
}

Simulation::~Simulation() {
    for (auto& r : records_) {
        r->transform->setWatcher(nullptr);
        for (Collider* c : r->colliders) c->record_ = nullptr;
        if (r->rigidbody != nullptr) r->rigidbody->record_ = nullptr;
        r->gone = true;
        gone_.push_back(std::move(r));
    }
    records_.clear();
    flushRemovals();
}

BodyRecord& Simulation::recordFor(GameObject& object) {
    if (auto it = byObject_.find(&object); it != byObject_.end()) return *it->second;
    auto record = std::make_unique<BodyRecord>();
    record->id = nextId_++;
    record->slot = records_.size();
    record->simulation = this;
    record->object = &object;
    record->transform = &object.transform();
    record->transform->setWatcher(record.get());
    BodyRecord& r = *record;
    records_.push_back(std::move(record));
    byObject_[&object] = &r;
    listForSync(r);
    return r;
}

void BodyRecord::transformChanged() { simulation->listForSync(*this); }

void Simulation::listForSync(BodyRecord& r) {
    if (r.syncSlot != BodyRecord::unlisted || r.gone) return;
    r.syncSlot = toSync_.size();
    toSync_.push_back(&r);
}

void Simulation::unlistForSync(BodyRecord& r) {
    if (r.syncSlot == BodyRecord::unlisted) return;
    BodyRecord* last = toSync_.back();
    toSync_[r.syncSlot] = last;
    last->syncSlot = r.syncSlot;
    toSync_.pop_back();
    r.syncSlot = BodyRecord::unlisted;
}

// The list of moving records follows mode changes at the next refreshMoving: the resting pass
// changes modes while it walks that list.
void Simulation::movingMayChange(BodyRecord& r) {
    if (r.movingChanged) return;
    r.movingChanged = true;
    movingChanges_.push_back(&r);
}

void Simulation::addCollider(Collider& collider) {
    BodyRecord& r = recordFor(collider.gameObject());
    r.colliders.push_back(&collider);
    collider.record_ = &r;
    markForBuild(r);
}

void Simulation::removeCollider(Collider& collider) {
    BodyRecord& r = *collider.record_;
    std::erase(r.colliders, &collider);
    collider.record_ = nullptr;
    changedOrGone(r);
}

void Simulation::addRigidbody(Rigidbody& rigidbody) {
    BodyRecord& r = recordFor(rigidbody.gameObject());
    r.rigidbody = &rigidbody;
    rigidbody.record_ = &r;
    markForBuild(r);
}

void Simulation::removeRigidbody(Rigidbody& rigidbody) {
    BodyRecord& r = *rigidbody.record_;
    // A body that comes back (a pooled ball) starts at rest, like a new one.
    rigidbody.velocity_ = glm::vec3(0.0f);
    rigidbody.angularVelocity_ = glm::vec3(0.0f);
    r.rigidbody = nullptr;
    rigidbody.record_ = nullptr;
    changedOrGone(r);
}

void Simulation::changedOrGone(BodyRecord& r) {
    if (r.colliders.empty() && r.rigidbody == nullptr) {
        destroyRecord(r);
    } else {
        markForBuild(r);
    }
}

void Simulation::destroyRecord(BodyRecord& r) {
    resting_.forget(r);
    if (r.mode == BodyRecord::Mode::Resting) --restingCount_;
    enterMode(r, BodyRecord::Mode::Static);
    byObject_.erase(r.object);
    r.transform->setWatcher(nullptr);
    unlistForSync(r);
    movingMayChange(r);
    r.gone = true;
    const std::size_t slot = r.slot;
    if (slot + 1 != records_.size()) {
        std::swap(records_[slot], records_.back());
        records_[slot]->slot = slot;
    }
    // Out of the world with the others that go before the next step or query.
    gone_.push_back(std::move(records_.back()));
    records_.pop_back();
}

void Simulation::flushRemovals() {
    if (gone_.empty()) return;
    refreshMoving(); // lets go of the gone records
    contacts_.forgetGone();
    std::vector<btRigidBody*> bodies;
    for (const auto& r : gone_)
        if (r->inWorld) bodies.push_back(r->body.get());
    world_.removeBodies(bodies);
    resting_.dropGone();
    gone_.clear();
}

void Simulation::markForBuild(BodyRecord& r) {
    // What rests on a body whose shape changes, or on a body that goes, falls at once.
    resting_.release(r);
    resting_.releaseDependents(r);
    r.needsBuild = true;
    listForSync(r);
}

void Simulation::markForConfigure(BodyRecord& r) {
    resting_.release(r);
    r.needsConfigure = true;
    listForSync(r);
}

void Simulation::refreshMaterial(BodyRecord& r) {
    r.material = r.colliders.empty() ? PhysicsMaterial{} : r.colliders.front()->material();
}

void Simulation::wake(BodyRecord& r) {
    if (r.mode == BodyRecord::Mode::Resting) resting_.release(r);
    // A ball's speed is set every frame: a body awake since its last step has nothing to reset.
    if (r.body && r.mode == BodyRecord::Mode::Dynamic && (r.body->getActivationState() != ACTIVE_TAG || r.body->getDeactivationTime() != 0))
        r.body->activate(true);
}

void Simulation::enterMode(BodyRecord& r, BodyRecord::Mode mode) {
    const bool wasResting = r.mode == BodyRecord::Mode::Resting;
    r.mode = mode;
    if (wasResting == (mode == BodyRecord::Mode::Resting)) return;
    // The object's components hear it: one that watches the body can pause while it rests.
    const auto& components = r.object->components();
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->onBodyRest(!wasResting);
}

BodyRecord::Mode Simulation::modeOf(const BodyRecord& r) const {
    if (r.rigidbody == nullptr) return BodyRecord::Mode::Static;
    return r.rigidbody->isKinematic() ? BodyRecord::Mode::Kinematic : BodyRecord::Mode::Dynamic;
}

bool Simulation::canRest(const BodyRecord& r) const {
    const Rigidbody* rb = r.rigidbody;
    if (rb == nullptr || rb->isKinematic() || !rb->useGravity()) return false;
    const unsigned needed = Rigidbody::FreezePositionX | Rigidbody::FreezePositionZ | Rigidbody::FreezeRotation;
    return (rb->constraints() & needed) == needed && gravity_.x == 0.0f && gravity_.z == 0.0f && gravity_.y < 0.0f;
}

void Simulation::build(BodyRecord& r) {
    glm::vec3 velocity(0.0f), spin(0.0f);
    if (r.body && r.mode == BodyRecord::Mode::Dynamic) {
        velocity = toGlm(r.body->getLinearVelocity());
        spin = toGlm(r.body->getAngularVelocity());
    } else if (r.rigidbody != nullptr) {
        velocity = r.rigidbody->velocity_;
        spin = r.rigidbody->angularVelocity_;
    }
    removeFromWorld(r);
    enterMode(r, modeOf(r));
    r.builtScale = glm::abs(r.transform->lossyScale());
    r.shapes.build(r.colliders, r.builtScale, motionOf(r.mode));
    r.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, r.shapes.root()));
    r.body->setUserPointer(&r);
    const glm::quat rotation = r.transform->rotation();
    r.body->setWorldTransform(btTransform(toBt(rotation), toBt(r.shapes.bodyPosition(r.transform->position(), rotation))));
    r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
    refreshMaterial(r);
    r.layer = r.object->layer();
    applySettings(r);
    if (r.mode == BodyRecord::Mode::Dynamic) {
        r.body->setLinearVelocity(toBt(velocity) * r.body->getLinearFactor());
        r.body->setAngularVelocity(toBt(spin) * r.body->getAngularFactor());
    }
    if (r.rigidbody != nullptr && !r.rigidbody->startSupports_.empty()) {
        startResting_.push_back(&r);
    } else {
        addToWorld(r);
    }
    if (r.mode == BodyRecord::Mode::Dynamic) contacts_.release(r);
    r.needsBuild = false;
    r.transform->clearChanged();
    movingMayChange(r);
}

void Simulation::applySettings(BodyRecord& r) {
    r.needsConfigure = false;
    r.canRest = canRest(r);
    r.stepsAtRest = 0;
    configure(r);
}

void Simulation::setMassProperties(BodyRecord& r) {
    btRigidBody& b = *r.body;
    if (r.mode != BodyRecord::Mode::Dynamic) {
        b.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(r.rigidbody->mass(), 1e-6f);
        btVector3 inertia(mass / 6, mass / 6, mass / 6); // a unit cube's, for a body without colliders
        if (!r.shapes.empty()) r.shapes.root()->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        // The same inertia about every axis (a ball) makes the gyroscopic term zero: its solve
        // would only cost time.
        const bool isotropic = inertia.x() == inertia.y() && inertia.y() == inertia.z();
        b.setFlags(isotropic ? b.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : b.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    b.updateInertiaTensor();
}

void Simulation::configure(BodyRecord& r) {
    btRigidBody& b = *r.body;
    const Rigidbody* rb = r.rigidbody;
    const bool dynamic = r.mode == BodyRecord::Mode::Dynamic;
    setMassProperties(r);
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (r.mode == BodyRecord::Mode::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.mode == BodyRecord::Mode::Static || r.mode == BodyRecord::Mode::Resting) flags |= btCollisionObject::CF_STATIC_OBJECT;
    b.setCollisionFlags(flags);

    const glm::vec3 linear = rb ? rb->linearFactor() : glm::vec3(1.0f);
    const glm::vec3 angular = rb ? rb->angularFactor() : glm::vec3(1.0f);
    b.setLinearFactor(toBt(linear));
    b.setAngularFactor(toBt(angular));
    r.rotates = angular != glm::vec3(0.0f);
    const bool gravity = dynamic && rb->useGravity();
    b.setFlags(gravity ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(gravity ? toBt(gravity_) : btVector3(0, 0, 0));
    if (rb) b.setDamping(damping(rb->drag()), damping(rb->angularDrag()));
    b.setSleepingThresholds(0.1f, 0.1f);
    b.setRestitution(r.material.bounciness);
    b.setFriction(r.material.friction);
    if (dynamic) {
        // Bullet's setLinearVelocity ignores the freezes: keep the frozen axes at rest here.
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    } else {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(r.mode == BodyRecord::Mode::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
}

void Simulation::setMode(BodyRecord& r, BodyRecord::Mode mode) {
    if (r.mode == mode || !r.body) return;
    if (r.mode == BodyRecord::Mode::Resting) --restingCount_;
    if (mode == BodyRecord::Mode::Resting) ++restingCount_;
    const bool dynamicOrResting = (r.mode == BodyRecord::Mode::Dynamic || r.mode == BodyRecord::Mode::Resting) &&
                                  (mode == BodyRecord::Mode::Dynamic || mode == BodyRecord::Mode::Resting);
    if (r.inWorld && dynamicOrResting) {
        // In place: the broadphase moves it between its still and moving bodies and brings its
        // pairs up to date, so a figure comes to rest and falls again without taking each piece
        // out of the world and adding it again.
        enterMode(r, mode);
        configure(r);
        broadphase_.regroup(r.body->getBroadphaseHandle(), LayerFilter::groupOf(r.layer, r.staticLike()), &dispatcher_);
        if (mode == BodyRecord::Mode::Resting) restedInPlace_ = true;
        world_.setListed(*r.body, mode == BodyRecord::Mode::Dynamic);
        if (mode == BodyRecord::Mode::Dynamic) {
            if (!r.listedMoving) world_.listMoving(*r.body);
            r.listedMoving = true;
        }
    } else {
        const bool wasInWorld = r.inWorld;
        // The broadphase only re-filters a body's pairs when it enters the world again.
        removeFromWorld(r);
        enterMode(r, mode);
        configure(r);
        if (wasInWorld) addToWorld(r);
    }
    if (mode == BodyRecord::Mode::Dynamic) contacts_.release(r);
    movingMayChange(r);
}

// Bodies that came to rest in place leave Bullet's list of moving bodies, in one pass for all.
void Simulation::unlistRested() {
    restedInPlace_ = false;
    world_.unlistStillBodies();
}

void Simulation::addToWorld(BodyRecord& r) {
    if (r.inWorld || !r.body) return;
    world_.addRigidBody(r.body.get(), LayerFilter::groupOf(r.layer, r.staticLike()), filter_.maskOf(r.layer));
    r.inWorld = true;
    r.listedMoving = !r.body->isStaticObject();
    world_.setListed(*r.body, !r.body->isStaticObject());
}

void Simulation::refreshBounds(BodyRecord& r) {
    if (!r.inWorld) return;
    if (!r.staticLike()) {
        world_.updateSingleAabb(r.body.get());
        return;
    }
    const btBroadphaseProxy* proxy = r.body->getBroadphaseHandle();
    btVector3 low, high;
    r.body->getCollisionShape()->getAabb(r.body->getWorldTransform(), low, high);
    const bool inside = proxy->m_aabbMin.x() <= low.x() && proxy->m_aabbMin.y() <= low.y() && proxy->m_aabbMin.z() <= low.z() &&
                        high.x() <= proxy->m_aabbMax.x() && high.y() <= proxy->m_aabbMax.y() && high.z() <= proxy->m_aabbMax.z();
    if (!inside) loosenBounds(r);
}

// Each change of bounds of a still body costs a search of the moving bodies around it.
// A hit's squash shrinks a piece and lets it spring back a little past its size: the first time
// it outgrows its bounds they become a tenth larger than its shape, and later squashes stay
// inside them without the broadphase hearing of it. (Loosening every still body as it comes to
// rest would cost a whole figure one more tree update per piece in that frame.)
void Simulation::loosenBounds(BodyRecord& r) {
    constexpr btScalar kSlack = 0.1f;
    btVector3 low, high;
    r.body->getCollisionShape()->getAabb(r.body->getWorldTransform(), low, high);
    const btVector3 slack = (high - low) * kSlack + btVector3(1, 1, 1) * gContactBreakingThreshold;
    broadphase_.setAabb(r.body->getBroadphaseHandle(), low - slack, high + slack, &dispatcher_);
}

void Simulation::removeFromWorld(BodyRecord& r) {
    if (!r.inWorld) return;
    world_.removeRigidBody(r.body.get());
    r.inWorld = false;
}

void Simulation::setGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    world_.setGravity(toBt(gravity));
    for (auto& r : records_) {
        if (r->body == nullptr) continue;
        r->needsConfigure = true;
        listForSync(*r);
    }
}

void Simulation::setLayerCollision(int a, int b, bool collide) {
    if (filter_.collides(a, b) == collide) return;
    filter_.set(a, b, collide);
    refilter_ = true;
}

void Simulation::refilterAll() {
    refilter_ = false;
    for (auto& r : records_) {
        if (!r->inWorld) continue;
        removeFromWorld(*r);
        addToWorld(*r);
    }
}

void Simulation::sync() {
    flushRemovals();
    if (refilter_) refilterAll();
    // Syncing a record may list it again (not others): walk by index as the list grows.
    for (std::size_t i = 0; i < toSync_.size(); ++i) {
        BodyRecord& r = *toSync_[i];
        r.syncSlot = BodyRecord::unlisted;
        syncOne(r);
    }
    toSync_.clear();
    holdStartResting();
    refreshMoving();
}

void Simulation::syncOne(BodyRecord& r) {
    if (r.needsBuild) {
        build(r);
        return;
    }
    if (r.needsConfigure) {
        if (modeOf(r) != r.mode && r.mode != BodyRecord::Mode::Resting) {
            // Switching between static, kinematic and dynamic may need other shapes.
            build(r);
            return;
        }
        applySettings(r);
    }
    if (r.object->layer() != r.layer) {
        r.layer = r.object->layer();
        removeFromWorld(r);
        addToWorld(r);
    }
    if (r.transform->hasChanged()) syncRecord(r);
}

// Bodies built to start at rest are held from the bottom up: each pass holds the ones whose
// supports are held. What cannot be held falls and comes to rest as usual. They enter the world
// after that, a held one as a still body from the start.
void Simulation::holdStartResting() {
    if (startResting_.empty()) return;
    std::vector<BodyRecord*> supports;
    for (bool progress = true; progress;) {
        progress = false;
        for (BodyRecord* r : startResting_) {
            std::vector<Ref<GameObject>>& wanted = r->rigidbody->startSupports_;
            if (wanted.empty()) continue; // held in an earlier pass
            supports.clear();
            for (const Ref<GameObject>& s : wanted) {
                auto it = s ? byObject_.find(s.get()) : byObject_.end();
                if (it != byObject_.end()) supports.push_back(it->second);
            }
            if (supports.size() != wanted.size() || !resting_.holdOn(*r, supports)) continue;
            wanted.clear();
            progress = true;
        }
    }
    for (BodyRecord* r : startResting_) {
        r->rigidbody->startSupports_.clear();
        addToWorld(*r);
    }
    startResting_.clear();
}

void Simulation::syncRecord(BodyRecord& r) {
    const glm::quat q = r.transform->rotation();
    const glm::vec3 p = r.shapes.bodyPosition(r.transform->position(), q);
    btTransform& t = r.body->getWorldTransform();
    if (!samePosition(toGlm(t.getOrigin()), p) || !sameRotation(toGlm(t.getRotation()), q)) {
        // Moved by code: it no longer lies where it rested, nor holds what rested on it.
        resting_.release(r);
        resting_.releaseDependents(r);
        t = btTransform(toBt(q), toBt(p));
        r.body->setInterpolationWorldTransform(t);
        if (r.mode == BodyRecord::Mode::Dynamic) r.body->activate(true);
        refreshBounds(r);
    }
    const glm::vec3 scale = glm::abs(r.transform->lossyScale());
    if (!sameScale(scale, r.builtScale)) {
        if (!r.shapes.rescale(scale)) {
            build(r);
            return;
        }
        r.builtScale = scale;
        if (r.mode == BodyRecord::Mode::Dynamic) {
            setMassProperties(r);
            r.body->activate(true);
        }
        refreshBounds(r);
    }
    r.transform->clearChanged();
}

void Simulation::refreshMoving() {
    for (BodyRecord* r : movingChanges_) {
        r->movingChanged = false;
        const bool moving = !r->gone && r->mode == BodyRecord::Mode::Dynamic && r->body;
        if (moving == (r->movingSlot != BodyRecord::unlisted)) continue;
        if (moving) {
            r->movingSlot = moving_.size();
            moving_.push_back(r);
        } else {
            BodyRecord* last = moving_.back();
            moving_[r->movingSlot] = last;
            last->movingSlot = r->movingSlot;
            moving_.pop_back();
            r->movingSlot = BodyRecord::unlisted;
        }
    }
    movingChanges_.clear();
}

int Simulation::substepsFor(float dt) const {
    float fastest = 0.0f;
    for (const BodyRecord* r : moving_)
        if (r->body->isActive()) fastest = std::max(fastest, r->body->getLinearVelocity().length());
    // A speed whose travel is a whole number of limits (6 units a second in 1/60 s, 0.1 a
    // substep) needs exactly that many substeps, whatever the last bit of the float says.
    constexpr float kRounding = 1e-4f;
    const int needed = static_cast<int>(std::ceil(fastest * dt / maxTravel_ - kRounding));
    return std::clamp(needed, 1, maxSubsteps_);
}

void Simulation::applyForces() {
    for (BodyRecord* r : moving_)
        if (r->pendingForce != glm::vec3(0.0f)) r->body->applyCentralForce(toBt(r->pendingForce));
}

void Simulation::writeBack() {
    for (BodyRecord* r : moving_) {
        if (!r->body->isActive()) continue;
        const btTransform& t = r->body->getWorldTransform();
        // Its own pose coming back is no change for the record to hear of (its children's
        // records still hear that they moved).
        Transform& transform = *r->transform;
        transform.setWatcher(nullptr);
        transform.setPosition(toGlm(t.getOrigin()));
        if (r->rotates) transform.setRotation(toGlm(t.getRotation()));
        transform.setWatcher(r);
        transform.clearChanged();
    }
}

void Simulation::step(float dt) {
    sync();
    const int substeps = substepsFor(dt);
    const float h = dt / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        applyForces();
        world_.stepSimulation(h, 0, h);
        contacts_.afterSubstep(dispatcher_);
    }
    for (BodyRecord* r : moving_) r->pendingForce = glm::vec3(0.0f);
    writeBack();
    resting_.afterStep(moving_, dispatcher_, -glm::normalize(gravity_));
    if (restedInPlace_) unlistRested();
    refreshMoving();

    stats_.bodies = static_cast<int>(records_.size());
    stats_.movingBodies = static_cast<int>(std::count_if(moving_.begin(), moving_.end(), [](const BodyRecord* r) { return r->body->isActive(); }));
    stats_.restingBodies = restingCount_;
    stats_.substeps = substeps;
    stats_.contactBegins = contacts_.begins();
    contacts_.deliver();
}

bool Simulation::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask) {
    sync();
    if (glm::length(ray.direction) < 1e-12f) return false;
    const glm::vec3 dir = glm::normalize(ray.direction);
    const float reach = std::min(maxDistance, 1e6f);
    struct Candidates final : btCollisionWorld::AllHitsRayResultCallback {
        using AllHitsRayResultCallback::AllHitsRayResultCallback;
        std::uint32_t mask = 0;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const BodyRecord* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return r != nullptr && (mask >> r->layer & 1u) != 0;
        }
    };
    Candidates candidates(toBt(ray.origin), toBt(ray.origin + dir * reach));
    candidates.mask = layerMask;
    world_.rayTest(candidates.m_rayFromWorld, candidates.m_rayToWorld, candidates);
    // Bullet finds the bodies along the ray; each collider then reports its exact surface.
    bool found = false;
    std::vector<const BodyRecord*> seen;
    for (int i = 0; i < candidates.m_collisionObjects.size(); ++i) {
        const BodyRecord* r = recordOf(candidates.m_collisionObjects[i]);
        if (r == nullptr || std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
        seen.push_back(r);
        for (const Collider* c : r->colliders) {
            RaycastHit h;
            if (c->raycast({ray.origin, dir}, reach, h) && (!found || h.distance < hit.distance)) {
                hit = h;
                found = true;
            }
        }
    }
    return found;
}

bool Simulation::checkSphere(const glm::vec3& center, float radius, std::uint32_t layerMask, const GameObject* ignore) {
    sync();
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    struct Overlap final : btCollisionWorld::ContactResultCallback {
        std::uint32_t mask = 0;
        const GameObject* ignore = nullptr;
        bool found = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const BodyRecord* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return !found && r != nullptr && r->object != ignore && (mask >> r->layer & 1u) != 0;
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int, int) override {
            if (point.getDistance() < 0) found = true;
            return 0;
        }
    } overlap;
    overlap.mask = layerMask;
    overlap.ignore = ignore;
    world_.contactTest(&probe, overlap);
    return overlap.found;
}

} // namespace platform
