#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's impulse solver fed the touching manifolds in the order of their bodies' record ids.
// Bullet hands them over in the order the broadphase happened to find the pairs, and the solver's
// result depends on that order: a crowd of balls would take other paths whenever the broadphase
// found its pairs otherwise. Manifolds without points add nothing and are left out.
class SortedSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;
    // Whether touching manifold `a` comes before `b`: by the two bodies' ids, lower first, then by
    // which parts of the two shapes touch (a body of several colliders has one manifold per pair
    // of parts).
    static bool before(const btPersistentManifold* a, const btPersistentManifold* b);

private:
    std::vector<btPersistentManifold*> touching_; // keeps its storage between substeps
};

} // namespace platform
