#include "physics/bullet/SortedDispatcher.h"

#include "physics/bullet/SortedSolver.h"

namespace platform {

void SortedDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info, btDispatcher* dispatcher) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
    touching_.clear();
    apart_.clear();
    for (int i = 0; i < m_manifoldsPtr.size(); ++i) {
        btPersistentManifold* m = m_manifoldsPtr[i];
        (m->getNumContacts() > 0 ? touching_ : apart_).push_back(m);
    }
    // The touching ones were in order after the last pass but for a few that came or went: an
    // insertion sort costs little more than one walk.
    for (std::size_t i = 1; i < touching_.size(); ++i) {
        btPersistentManifold* m = touching_[i];
        std::size_t j = i;
        for (; j > 0 && SortedSolver::before(m, touching_[j - 1]); --j) touching_[j] = touching_[j - 1];
        touching_[j] = m;
    }
    int slot = 0;
    for (const std::vector<btPersistentManifold*>* list : {&touching_, &apart_})
        for (btPersistentManifold* m : *list) {
            m->m_index1a = slot; // where releaseManifold finds it
            m_manifoldsPtr[slot++] = m;
        }
}

} // namespace platform
