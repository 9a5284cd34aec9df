/*
 * Keys each touching manifold by its bodies' record ids and the shape parts of its first contact
 * point, sorts by that key and hands Bullet's solver the sorted list in place of the one it was
 * given.
 */
#include "physics/bullet/SortedSolver.h"

#include <algorithm>

#include "physics/bullet/BodyRecord.h"

namespace platform {
namespace {
std::uint32_t idOf(const btCollisionObject* object) {
    const auto* record = static_cast<const BodyRecord*>(object->getUserPointer());
    return record != nullptr ? record->id : 0;
}
} // namespace

// Reads point 0, so the manifold must hold at least one. The lower id fills the high 32 bits:
// bodies 7 and 3 give 3 << 32 | 7 with swapped true. A body without a record counts as id 0.
SortedSolver::Key SortedSolver::keyOf(const btPersistentManifold& m) {
    const std::uint32_t a = idOf(m.getBody0());
    const std::uint32_t b = idOf(m.getBody1());
    const btManifoldPoint& p = m.getContactPoint(0);
    return {std::uint64_t{std::min(a, b)} << 32 | std::max(a, b), {p.m_index0, p.m_index1, p.m_partId0, p.m_partId1}, a > b};
}

btScalar SortedSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                  btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    keyed_.clear();
    for (int i = 0; i < numManifolds; ++i)
        if (manifolds[i]->getNumContacts() > 0) keyed_.push_back({keyOf(*manifolds[i]), manifolds[i]});
    std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& x, const Keyed& y) { return x.key < y.key; });
    touching_.clear();
    for (const Keyed& k : keyed_) touching_.push_back(k.manifold);
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, touching_.data(), static_cast<int>(touching_.size()), constraints,
                                                           numConstraints, info, debugDrawer, dispatcher);
}

} // namespace platform
