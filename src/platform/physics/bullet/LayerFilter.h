#pragma once
#include <array>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace platform {

// Decides which pairs the broadphase keeps: the layer matrix, and never two bodies that cannot
// move (static colliders, kinematic and resting bodies), so a resting figure has no pairs at all.
class LayerFilter final : public btOverlapFilterCallback {
public:
    LayerFilter();
    void set(int layerA, int layerB, bool collide);
    bool collides(int layerA, int layerB) const;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    std::array<std::uint32_t, 32> matrix_;
};

} // namespace platform
