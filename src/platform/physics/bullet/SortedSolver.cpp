#include "physics/bullet/SortedSolver.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "physics/bullet/BodyRecord.h"

namespace platform {
namespace {
std::uint32_t idOf(const btCollisionObject* object) {
    const auto* record = static_cast<const BodyRecord*>(object->getUserPointer());
    return record != nullptr ? record->id : 0;
}

auto keyOf(const btPersistentManifold* m) {
    const std::uint32_t a = idOf(m->getBody0());
    const std::uint32_t b = idOf(m->getBody1());
    const btManifoldPoint& p = m->getContactPoint(0);
    return std::make_tuple(std::min(a, b), std::max(a, b), a > b, p.m_index0, p.m_index1, p.m_partId0, p.m_partId1);
}
} // namespace

bool SortedSolver::before(const btPersistentManifold* a, const btPersistentManifold* b) { return keyOf(a) < keyOf(b); }

btScalar SortedSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                  btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    touching_.clear();
    for (int i = 0; i < numManifolds; ++i)
        if (manifolds[i]->getNumContacts() > 0) touching_.push_back(manifolds[i]);
    std::sort(touching_.begin(), touching_.end(), &before);
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, touching_.data(), static_cast<int>(touching_.size()), constraints,
                                                           numConstraints, info, debugDrawer, dispatcher);
}

} // namespace platform
