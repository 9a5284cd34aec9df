#pragma once
#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's pair cache, which searches every pair for those of a body taken out of the world.
// Taking many bodies out at once (a level torn down) clears their pairs in one pass first and
// skips those searches while the bodies go, so the cost follows the bodies and pairs once.
class PairCache final : public btHashedOverlappingPairCache {
public:
    bool skipProxyScans = false;

    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!skipProxyScans) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!skipProxyScans) btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
};

} // namespace platform
