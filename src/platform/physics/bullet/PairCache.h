#pragma once
#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's pair cache, without its searches of every pair for those of one proxy: our broadphase
// lists each proxy's pairs and takes exactly those out when the proxy goes, so a body taken out
// of the world costs its own pairs, not all of them.
class PairCache final : public btHashedOverlappingPairCache {
public:
    void cleanProxyFromPairs(btBroadphaseProxy*, btDispatcher*) override {}
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

} // namespace platform
