#include "platform/physics/bullet/SolverWorld.h"

#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/BulletMath.h"

namespace platform {
namespace {
// The velocity of `object` at world point `p` as the solver sees it (external forces included).
btVector3 velocityAt(const btCollisionObject* object, const btVector3& p, btScalar dt) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (body == nullptr || body->getInvMass() == 0) return btVector3(0, 0, 0);
    btVector3 v = body->getVelocityInLocalPoint(p - body->getCenterOfMassPosition());
    return v + body->getTotalForce() * body->getInvMass() * dt;
}
} // namespace

void SolverWorld::solveConstraints(btContactSolverInfo& info) {
    rememberVelocities();
    prepareBounces(info.m_timeStep);
    btDiscreteDynamicsWorld::solveConstraints(info);
    restoreBounces();
}

void SolverWorld::rememberVelocities() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (auto* record = static_cast<BodyRecord*>(body->getUserPointer()))
            record->velocityBeforeSolve = toGlm(body->getLinearVelocity());
    }
}

void SolverWorld::prepareBounces(btScalar dt) {
    adjusted_.clear();
    btDispatcher* dispatcher = getDispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            btManifoldPoint& p = manifold->getContactPoint(j);
            if (p.m_distance1 <= 0 || p.m_combinedRestitution <= 0) continue;
            btVector3 relative = velocityAt(manifold->getBody0(), p.getPositionWorldOnA(), dt) -
                                 velocityAt(manifold->getBody1(), p.getPositionWorldOnB(), dt);
            btScalar closing = -relative.dot(p.m_normalWorldOnB);
            adjusted_.push_back({&p, p.m_distance1, p.m_combinedRestitution});
            if (closing * dt >= p.m_distance1) {
                p.m_distance1 = 0;
            } else {
                p.m_combinedRestitution = 0;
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
