#include "physics/bullet/SortedDispatcher.h"

namespace platform {

void SortedDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info, btDispatcher*) {
    // Each pair to the near callback in the cache's order, as Bullet's pass does it, without its
    // two calls through tables for every pair. The near callback never ends a pair (only the
    // broadphase does), so none goes on the way.
    btBroadphasePair* pairs = pairCache->getOverlappingPairArrayPtr();
    const int count = pairCache->getNumOverlappingPairs();
    const btNearCallback near = getNearCallback();
    for (int i = 0; i < count; ++i) near(pairs[i], *this, info);
    sortManifolds();
}

void SortedDispatcher::sortManifolds() {
    touching_.clear();
    apart_.clear();
    for (int i = 0; i < m_manifoldsPtr.size(); ++i) {
        btPersistentManifold* m = m_manifoldsPtr[i];
        if (m->getNumContacts() > 0) {
            touching_.push_back({SortedSolver::keyOf(*m), m});
        } else {
            apart_.push_back(m);
        }
    }
    // The touching ones were in order after the last pass but for a few that came or went: an
    // insertion sort costs little more than one walk.
    for (std::size_t i = 1; i < touching_.size(); ++i) {
        const SortedSolver::Keyed m = touching_[i];
        std::size_t j = i;
        for (; j > 0 && m.key < touching_[j - 1].key; --j) touching_[j] = touching_[j - 1];
        touching_[j] = m;
    }
    int slot = 0;
    const auto place = [&](btPersistentManifold* m) {
        m->m_index1a = slot; // where releaseManifold finds it
        m_manifoldsPtr[slot++] = m;
    };
    for (const SortedSolver::Keyed& k : touching_) place(k.manifold);
    for (btPersistentManifold* m : apart_) place(m);
}

} // namespace platform
