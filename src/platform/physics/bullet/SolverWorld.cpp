#include "physics/bullet/SolverWorld.h"

#include <algorithm>

#include "physics/bullet/BodyRecord.h"
#include "physics/bullet/BulletMath.h"
#include "physics/bullet/FreeBody.h"

namespace platform {
namespace {
// A gap so large that the solver applies no impulse for the point (yet still solves it, so its
// impulse of the last step is cleared).
constexpr btScalar kFarAway = 1e6f;

// The velocity of `object` at world point `p` as the solver sees it (external forces included).
btVector3 velocityAt(const btCollisionObject* object, const btVector3& p, btScalar dt) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (body == nullptr || body->getInvMass() == 0) return btVector3(0, 0, 0);
    btVector3 v = body->getVelocityInLocalPoint(p - body->getCenterOfMassPosition());
    return v + body->getTotalForce() * body->getInvMass() * dt;
}

// The shape's box at `pose`, grown by the contact threshold.
inline void boundsAt(const btCollisionShape& shape, const btTransform& pose, btVector3& low, btVector3& high) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
        const btVector3 extent(radius, radius, radius);
        low = pose.getOrigin() - extent;
        high = pose.getOrigin() + extent;
    } else {
        shape.getAabb(pose, low, high);
    }
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
}
} // namespace

void SolverWorld::calculateSimulationIslands() { islands_.build(m_collisionObjects, broadphase_, *m_dispatcher1); }

void SolverWorld::solveConstraints(btContactSolverInfo& info) {
    rememberVelocities();
    prepareBounces(info);
    solveIslands(info);
    restoreBounces();
}

void SolverWorld::solveIslands(btContactSolverInfo& info) {
    for (btRigidBody* body : islands_.forcesOnly()) FreeBody::takeForces(*body, info.m_timeStep);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    std::vector<btCollisionObject*>& bodies = islands_.solved();
    std::vector<btPersistentManifold*>& manifolds = islands_.manifolds();
    if (!bodies.empty())
        m_constraintSolver->solveGroup(bodies.data(), static_cast<int>(bodies.size()), manifolds.data(), static_cast<int>(manifolds.size()), nullptr, 0,
                                       info, m_debugDrawer, m_dispatcher1);
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

// A body slower than its sleeping thresholds counts its time at rest, a faster one is active again
// with that time started over; one at rest long enough wants to sleep (its island decides,
// Islands), and one asleep is held still. Bullet's setter keeps a state it may not change (never
// sleeping, simulation off).
void SolverWorld::updateActivationState(btScalar timeStep) {
    const bool canSleep = !gDisableDeactivation && gDeactivationTime != 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        const int was = body.getActivationState();
        if (was == DISABLE_DEACTIVATION) continue; // never sleeps: no time at rest to count
        int state = was;
        if (state != ISLAND_SLEEPING) {
            if (slow(body)) {
                body.setDeactivationTime(body.getDeactivationTime() + timeStep);
            } else {
                body.setDeactivationTime(0);
                state = 0; // Bullet's mark of a body that moved, neither active nor wanting to sleep
            }
        }
        const bool wantsSleep =
            canSleep && (state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION || body.getDeactivationTime() > gDeactivationTime);
        if (!wantsSleep) {
            state = ACTIVE_TAG;
        } else if (body.isStaticOrKinematicObject()) {
            state = ISLAND_SLEEPING;
        } else if (state == ACTIVE_TAG) {
            state = WANTS_DEACTIVATION;
        } else if (state == ISLAND_SLEEPING) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (state != was) body.setActivationState(state);
    }
}

bool SolverWorld::slow(const btRigidBody& body) {
    const btScalar linear = body.getLinearSleepingThreshold();
    const btScalar angular = body.getAngularSleepingThreshold();
    return body.getLinearVelocity().length2() < linear * linear && body.getAngularVelocity().length2() < angular * angular;
}

void SolverWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!m_forceUpdateAllAabbs && !body->isActive()) continue;
        if (body->isStaticOrKinematicObject() || !getDispatchInfo().m_useContinuous) {
            updateSingleAabb(body);
        } else {
            updateBounds(*body);
        }
    }
}

void SolverWorld::updateBounds(btRigidBody& body) {
    btVector3 low, high, aheadLow, aheadHigh;
    boundsAt(*body.getCollisionShape(), body.getWorldTransform(), low, high);
    boundsAt(*body.getCollisionShape(), body.getInterpolationWorldTransform(), aheadLow, aheadHigh);
    low.setMin(aheadLow);
    high.setMax(aheadHigh);
    // Bounds this large mean the body flew off to nowhere: Bullet's own pass takes it out of the
    // simulation then, and says so.
    if ((high - low).length2() >= btScalar(1e12)) {
        updateSingleAabb(&body);
        return;
    }
    m_broadphasePairCache->setAabb(body.getBroadphaseHandle(), low, high, m_dispatcher1);
}

void SolverWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
    }
}

btTransform SolverWorld::movedAlong(const btRigidBody& body, btScalar timeStep) {
    btTransform moved = body.getWorldTransform();
    moved.setOrigin(moved.getOrigin() + body.getLinearVelocity() * timeStep);
    return moved;
}

void SolverWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // Undamped (a ball): its speeds would be multiplied by 1, at the cost of two powers.
        if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0) body->applyDamping(timeStep);
        if (spins(*body)) {
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        } else {
            body->setInterpolationWorldTransform(movedAlong(*body, timeStep));
        }
    }
}

// No body uses continuous collision or speculative contacts, so each active body simply takes
// the pose its velocities give it.
void SolverWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        if (spins(*body)) {
            btTransform next;
            body->predictIntegratedTransform(timeStep, next);
            body->proceedToTransform(next);
        } else {
            // Its orientation and so its world inertia stay as they are.
            const btTransform next = movedAlong(*body, timeStep);
            body->setWorldTransform(next);
            body->setInterpolationWorldTransform(next);
            body->setInterpolationLinearVelocity(body->getLinearVelocity());
            body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        }
    }
}

void SolverWorld::removeBodies(const std::vector<btRigidBody*>& bodies) {
    int kept = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        const auto* record = static_cast<const BodyRecord*>(body->getUserPointer());
        if (record == nullptr || !record->gone) m_nonStaticRigidBodies[kept++] = body;
    }
    m_nonStaticRigidBodies.resize(kept);
    for (btRigidBody* body : bodies) {
        setListed(*body, true); // Bullet searches its whole list for an object that is not on it
        btCollisionWorld::removeCollisionObject(body);
    }
}

void SolverWorld::removeRigidBody(btRigidBody* body) {
    setListed(*body, true);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void SolverWorld::setListed(btCollisionObject& object, bool listed) {
    const int index = object.getWorldArrayIndex();
    if (listed == (index >= 0)) return;
    if (listed) {
        object.setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(&object);
        return;
    }
    const int last = m_collisionObjects.size() - 1;
    m_collisionObjects.swap(index, last);
    m_collisionObjects.pop_back();
    if (index < last) m_collisionObjects[index]->setWorldArrayIndex(index);
    object.setWorldArrayIndex(-1);
}

void SolverWorld::unlistStillBodies() {
    int kept = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticObject()) {
            m_nonStaticRigidBodies[kept++] = body;
        } else if (auto* record = static_cast<BodyRecord*>(body->getUserPointer())) {
            record->listedMoving = false;
        }
    }
    m_nonStaticRigidBodies.resize(kept);
}

void SolverWorld::rememberVelocities() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (auto* record = static_cast<BodyRecord*>(body->getUserPointer()))
            record->velocityBeforeSolve = toGlm(body->getLinearVelocity());
    }
}

void SolverWorld::prepareBounces(const btContactSolverInfo& info) {
    adjusted_.clear();
    const btScalar dt = info.m_timeStep;
    btDispatcher* dispatcher = getDispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            btManifoldPoint& p = manifold->getContactPoint(j);
            const btScalar e = p.m_combinedRestitution;
            const btScalar gap = p.m_distance1;
            if (e <= 0) continue; // Bullet's own handling is right without bounciness
            if (gap > 0) {
                // Not touching yet: no early rebound. A body that reaches the surface within
                // the step overlaps after it and rebounds exactly in the next (below).
                adjusted_.push_back({&p, gap, e});
                p.m_distance1 = kFarAway;
                p.m_combinedRestitution = 0;
                continue;
            }
            const btVector3 relative = velocityAt(manifold->getBody0(), p.getPositionWorldOnA(), dt) -
                                       velocityAt(manifold->getBody1(), p.getPositionWorldOnB(), dt);
            const btScalar closing = -relative.dot(p.m_normalWorldOnB);
            if (closing > info.m_restitutionVelocityThreshold) {
                // It crossed the surface during the last step: the rebound must also undo that
                // overlap once more, as if it had turned at the surface. Only the depth one step
                // at this speed can cross is mirrored; more is a squeeze (a ball pressed into
                // another by a third), and mirroring that would throw the ball through a wall.
                // The overlap is pushed out by erp2 of the distance per step, without adding speed.
                const btScalar crossed = std::min(-gap, closing * dt);
                adjusted_.push_back({&p, gap, e});
                p.m_distance1 = (gap - e * crossed) / info.m_erp2;
            }
        }
    }
}

void SolverWorld::restoreBounces() {
    for (const Adjusted& a : adjusted_) {
        a.point->m_distance1 = a.distance;
        a.point->m_combinedRestitution = a.restitution;
    }
}

} // namespace platform
