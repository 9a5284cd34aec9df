#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's impulse solver fed the touching manifolds in the order of their bodies' record ids.
// Bullet hands them over in the order the broadphase happened to find the pairs, and the solver's
// result depends on that order: a crowd of balls would take other paths whenever the broadphase
// found its pairs otherwise. Manifolds without points add nothing and are left out.
class SortedSolver : public btSequentialImpulseConstraintSolver {
public:
    // Where a touching manifold goes: by the two bodies' ids, lower first, then by which parts of
    // the two shapes touch (a body of several colliders has one manifold per pair of parts).
    struct Key {
        std::uint64_t ids;
        int parts[4];
        bool swapped;
        bool operator<(const Key& o) const {
            return std::tie(ids, parts[0], parts[1], parts[2], parts[3], swapped) <
                   std::tie(o.ids, o.parts[0], o.parts[1], o.parts[2], o.parts[3], o.swapped);
        }
    };
    struct Keyed {
        Key key;
        btPersistentManifold* manifold;
    };
    static Key keyOf(const btPersistentManifold& touching);

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

private:
    // Both keep their storage between substeps.
    std::vector<Keyed> keyed_;
    std::vector<btPersistentManifold*> touching_;
};

} // namespace platform
