#pragma once
#include <btBulletDynamicsCommon.h>

#include "physics/bullet/SortedSolver.h"

namespace platform {

// The solver fed in id order (SortedSolver), less Bullet's friction row for every contact in every
// iteration. A ball has no friction (its material combines to the smaller one, 0), so its rows
// can only ever apply no impulse: a group in which every friction row is frictionless, and which
// has nothing but contacts, iterates over its contacts alone, with the same result.
class ContactSolver final : public SortedSolver {
protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                  btIDebugDraw* debugDrawer) override;

private:
    bool onlyContacts(int numConstraints, const btContactSolverInfo& info) const;

    bool contactsOnly_ = false; // of the group being solved
};

} // namespace platform
