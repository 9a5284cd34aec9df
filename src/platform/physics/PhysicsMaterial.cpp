/*
 * Blends the bounciness or friction of two touching materials; both go through one function, where
 * the higher-ranked of the two rules decides.
 */
#include "physics/PhysicsMaterial.h"

#include <algorithm>

namespace platform {

float PhysicsMaterial::combine(float a, float b, PhysicsCombine ruleA, PhysicsCombine ruleB) {
    // The ranking is the enum's declaration order, so reordering it changes results: Average
    // against Maximum on 0.2 and 1 gives 1, not 0.6.
    switch (std::max(ruleA, ruleB)) {
    case PhysicsCombine::Average: return (a + b) * 0.5f;
    case PhysicsCombine::Minimum: return std::min(a, b);
    case PhysicsCombine::Multiply: return a * b;
    case PhysicsCombine::Maximum: return std::max(a, b);
    }
    return a * b;
}

float PhysicsMaterial::combinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

float PhysicsMaterial::combinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return combine(a.friction, b.friction, a.frictionCombine, b.frictionCombine);
}

} // namespace platform
