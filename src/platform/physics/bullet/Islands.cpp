#include "physics/bullet/Islands.h"

#include <algorithm>

#include "physics/bullet/Broadphase.h"
#include "physics/bullet/FreeBody.h"

namespace platform {
namespace {
int indexOf(const btBroadphaseProxy& proxy) { return static_cast<const btCollisionObject*>(proxy.m_clientObject)->getWorldArrayIndex(); }
} // namespace

void Islands::build(const btCollisionObjectArray& listed, const Broadphase& broadphase, btDispatcher& dispatcher) {
    // Room for all the world's list can hold: a frame in which bodies start to move allocates no more
    // than the list itself.
    const auto room = static_cast<std::size_t>(listed.capacity());
    solved_.reserve(room);
    forcesOnly_.reserve(room);
    parent_.reserve(room);
    flags_.reserve(room);
    named_.reserve(room);
    const auto count = static_cast<std::size_t>(listed.size());
    parent_.resize(count);
    flags_.assign(count, 0);
    named_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) parent_[i] = listed[static_cast<int>(i)]->isStaticOrKinematicObject() ? kNone : static_cast<int>(i);
    join(broadphase);
    group(listed);
    if (!allAwake_) sleepOrWake(listed);
    takeManifolds(dispatcher);
    if (!allAwake_) findWoken(listed);
    sortForSolver(listed);
}

// A pair of moving proxies is a pair of dynamic bodies, both listed.
void Islands::join(const Broadphase& broadphase) {
    broadphase.forEachMovingPair([this](const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
        const int x = rootOf(indexOf(a));
        const int y = rootOf(indexOf(b));
        if (x != y) parent_[static_cast<std::size_t>(std::max(x, y))] = std::min(x, y);
    });
}

int Islands::rootOf(int body) {
    for (;;) {
        int& parent = parent_[static_cast<std::size_t>(body)];
        if (parent == body) return body;
        parent = parent_[static_cast<std::size_t>(parent)]; // halves the path for the next walk
        body = parent;
    }
}

// Each body points at its root from here on.
void Islands::group(const btCollisionObjectArray& listed) {
    allAwake_ = true;
    for (int i = 0; i < listed.size(); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (parent_[slot] == kNone) continue;
        const int root = rootOf(i);
        parent_[slot] = root;
        const int state = listed[i]->getActivationState();
        if (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION) {
            flags_[static_cast<std::size_t>(root)] |= kAwake;
        } else {
            allAwake_ = false;
        }
    }
}

// An island without an awake body falls asleep; in the others, sleeping bodies want to sleep again.
void Islands::sleepOrWake(const btCollisionObjectArray& listed) {
    for (int i = 0; i < listed.size(); ++i) {
        if (parent_[static_cast<std::size_t>(i)] == kNone) continue;
        const Flags island = islandOf(i);
        btCollisionObject& body = *listed[i];
        if ((island & kAwake) == 0) {
            body.setActivationState(ISLAND_SLEEPING);
        } else if (body.getActivationState() == ISLAND_SLEEPING) {
            body.setActivationState(WANTS_DEACTIVATION);
            body.setDeactivationTime(0);
        }
    }
}

void Islands::takeManifolds(btDispatcher& dispatcher) {
    manifolds_.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING) continue;
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING && a->hasContactResponse()) b->activate();
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING && b->hasContactResponse()) a->activate();
        if (manifold->getNumContacts() == 0 || !dispatcher.needsResponse(a, b)) continue;
        // One of them at least is dynamic, so listed.
        for (const btCollisionObject* body : {a, b})
            if (!body->isStaticOrKinematicObject()) named_[static_cast<std::size_t>(body->getWorldArrayIndex())] = 1;
        manifolds_.push_back(manifold);
    }
}

// An island that fell or stays asleep is solved when a kinematic body woke some body of it (an
// awake island has an active body by its definition).
void Islands::findWoken(const btCollisionObjectArray& listed) {
    for (int i = 0; i < listed.size(); ++i) {
        if (parent_[static_cast<std::size_t>(i)] == kNone) continue;
        Flags& island = islandOf(i);
        if ((island & kAwake) == 0 && listed[i]->isActive()) island |= kWoken;
    }
}

void Islands::sortForSolver(const btCollisionObjectArray& listed) {
    solved_.clear();
    forcesOnly_.clear();
    for (int i = 0; i < listed.size(); ++i) {
        if (parent_[static_cast<std::size_t>(i)] == kNone) continue;
        const Flags island = islandOf(i);
        if ((island & (kAwake | kWoken)) == 0) continue;
        btCollisionObject* body = listed[i];
        if (named_[static_cast<std::size_t>(i)] != 0 || FreeBody::needsSolver(*body)) {
            solved_.push_back(body);
        } else {
            forcesOnly_.push_back(btRigidBody::upcast(body));
        }
    }
}

} // namespace platform
