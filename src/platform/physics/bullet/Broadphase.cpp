#include "physics/bullet/Broadphase.h"

#include "physics/bullet/LayerFilter.h"

namespace platform {

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                           int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    if (LayerFilter::cannotMove(collisionFilterGroup)) moveToStill(*static_cast<btDbvtProxy*>(proxy));
    return proxy;
}

// Each tree keeps its proxies on a list per stage (a doubly linked list through links[]); the
// still tree's list is the one past the moving stages.
void Broadphase::moveToStill(btDbvtProxy& proxy) {
    btDbvtProxy*& from = m_stageRoots[proxy.stage];
    if (proxy.links[0] != nullptr) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        from = proxy.links[1];
    }
    if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];

    m_sets[DYNAMIC_SET].remove(proxy.leaf);
    proxy.leaf = m_sets[FIXED_SET].insert(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
    proxy.stage = STAGECOUNT;

    btDbvtProxy*& to = m_stageRoots[STAGECOUNT];
    proxy.links[0] = nullptr;
    proxy.links[1] = to;
    if (to != nullptr) to->links[0] = &proxy;
    to = &proxy;
}

} // namespace platform
