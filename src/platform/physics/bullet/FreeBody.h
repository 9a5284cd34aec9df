#pragma once
#include <btBulletDynamicsCommon.h>

namespace platform {

// What Bullet's impulse solver gives a body that no contact or joint of the solve names: its own
// velocities plus the impulse of its forces over the step, and nothing else. Such a body need not
// go through the solver at all, unless the solver does more for it (needsSolver).
namespace FreeBody {
// A spinning body's gyroscopic term, a body without mass.
bool needsSolver(const btCollisionObject& body);
void takeForces(btRigidBody& body, btScalar timeStep);
} // namespace FreeBody

} // namespace platform
