#include "physics/bullet/LayerFilter.h"

#include "physics/bullet/BodyRecord.h"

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
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* r0 = static_cast<const BodyRecord*>(o0->getUserPointer());
    const auto* r1 = static_cast<const BodyRecord*>(o1->getUserPointer());
    if (r0 == nullptr || r1 == nullptr) return false;
    if (r0->staticLike() && r1->staticLike()) return false;
    return collides(r0->layer, r1->layer);
}

} // namespace platform
