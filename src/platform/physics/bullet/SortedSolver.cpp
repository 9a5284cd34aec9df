#include "physics/bullet/SortedSolver.h"

#include <algorithm>

#include "physics/bullet/BodyRecord.h"
#include "physics/bullet/FreeBody.h"

namespace platform {
namespace {
std::uint32_t idOf(const btCollisionObject* object) {
    const auto* record = static_cast<const BodyRecord*>(object->getUserPointer());
    return record != nullptr ? record->id : 0;
}
} // namespace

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
    if (numConstraints > 0) // a joint ties bodies together whether they touch or not
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, touching_.data(), static_cast<int>(touching_.size()), constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    keepTouched(bodies, numBodies, info);
    if (touched_.empty()) return 0;
    return btSequentialImpulseConstraintSolver::solveGroup(touched_.data(), static_cast<int>(touched_.size()), touching_.data(),
                                                           static_cast<int>(touching_.size()), nullptr, 0, info, debugDrawer, dispatcher);
}

// The bodies the touching manifolds name, in the order given, and those the solver must see
// anyway; every other one takes its forces here.
void SortedSolver::keepTouched(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) {
    ++solve_;
    for (const btPersistentManifold* m : touching_)
        for (const btCollisionObject* body : {m->getBody0(), m->getBody1()})
            if (auto* record = static_cast<BodyRecord*>(body->getUserPointer())) record->touchedInSolve = solve_;
    touched_.clear();
    for (int i = 0; i < numBodies; ++i) {
        btCollisionObject* body = bodies[i];
        const auto* record = static_cast<const BodyRecord*>(body->getUserPointer());
        if (record == nullptr || record->touchedInSolve == solve_ || FreeBody::needsSolver(*body)) {
            touched_.push_back(body);
        } else {
            FreeBody::takeForces(*btRigidBody::upcast(body), info.m_timeStep);
        }
    }
}

} // namespace platform
