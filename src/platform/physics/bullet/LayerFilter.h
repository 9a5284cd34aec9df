#pragma once
#include <array>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace platform {

// Decides which pairs the broadphase keeps: the layer matrix, and never two bodies that cannot
// move (static colliders, kinematic and resting bodies), so a resting figure has no pairs at all.
// It reads what each broadphase proxy carries, never its body (the broadphase asks for every pair
// of overlapping bounds in every substep): the filter group holds the layer and whether the body
// cannot move, the mask the layers it meets.
class LayerFilter final : public btOverlapFilterCallback {
public:
    LayerFilter();
    void set(int layerA, int layerB, bool collide);
    bool collides(int layerA, int layerB) const;
    static int groupOf(int layer, bool cannotMove) { return layer | (cannotMove ? kCannotMove : 0); }
    static bool cannotMove(int group) { return (group & kCannotMove) != 0; }
    int maskOf(int layer) const { return static_cast<int>(matrix_[layer]); }
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    static constexpr int kLayerBits = 31;
    static constexpr int kCannotMove = 32;
    std::array<std::uint32_t, 32> matrix_;
};

} // namespace platform
