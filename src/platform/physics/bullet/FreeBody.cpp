#include "physics/bullet/FreeBody.h"

namespace platform {

bool FreeBody::needsSolver(const btCollisionObject& o) {
    const btRigidBody* body = btRigidBody::upcast(&o);
    constexpr int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    return body == nullptr || body->getInvMass() == 0 || (body->getFlags() & gyroscopic) != 0;
}

// The solver's arithmetic for such a body: no impulse of its own (the added zero keeps even the
// sign of a zero speed as the solver leaves it), then the forces' impulse. No force gives an
// impulse of signed zeros, which add nothing to a sum that is already no negative zero.
void FreeBody::takeForces(btRigidBody& body, btScalar timeStep) {
    const btVector3 none(0, 0, 0);
    const btVector3& force = body.getTotalForce();
    const btVector3& torque = body.getTotalTorque();
    const btVector3 push = force.isZero() ? none : force * body.getInvMass() * timeStep;
    const btVector3 turn = torque.isZero() ? none : torque * body.getInvInertiaTensorWorld() * timeStep;
    body.setLinearVelocity((body.getLinearVelocity() + none) + push);
    body.setAngularVelocity((body.getAngularVelocity() + none) + turn);
}

} // namespace platform
