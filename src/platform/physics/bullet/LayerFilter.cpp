/*
 * A 32 by 32 bit matrix says which layers collide, starting with all of them; set writes both
 * halves, so it stays symmetric. That is why the broadphase test can read just one proxy's mask.
 */
#include "physics/bullet/LayerFilter.h"

namespace platform {
namespace {
bool validLayer(int layer) { return layer >= 0 && layer < 32; }
} // namespace

LayerFilter::LayerFilter() { matrix_.fill(0xffffffffu); }

void LayerFilter::set(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool LayerFilter::collides(int a, int b) const {
    return validLayer(a) && validLayer(b) && (matrix_[a] >> b & 1u) != 0;
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const int group0 = proxy0->m_collisionFilterGroup;
    const int group1 = proxy1->m_collisionFilterGroup;
    // A layer 3 body that cannot move has group 3 | 32 = 35; two such groups share bit 32 and are
    // refused, while 35 & 31 gives the layer back.
    if ((group0 & group1 & kCannotMove) != 0) return false;
    return (static_cast<std::uint32_t>(proxy0->m_collisionFilterMask) >> (group1 & kLayerBits) & 1u) != 0;
}

} // namespace platform
