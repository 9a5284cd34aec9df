#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet/SortedSolver.h"

namespace platform {

// Bullet's dispatcher, whose list of manifolds holds the touching ones first, in the order of
// their bodies' record ids (SortedSolver::Key), after each narrowphase pass. Bullet keeps them
// in the order the broadphase found the pairs; what reads the list (contact begins and the game
// code they call, the resting pass) then does the same whatever that order was.
class SortedDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info, btDispatcher* dispatcher) override;

private:
    void sortManifolds();

    // Both keep their storage between substeps.
    std::vector<SortedSolver::Keyed> touching_;
    std::vector<btPersistentManifold*> apart_;
};

} // namespace platform
