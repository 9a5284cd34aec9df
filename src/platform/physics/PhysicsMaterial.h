#pragma once

namespace platform {

// How the two sides of a contact combine a value. When the sides ask for different rules, the one
// later in this list wins: Average < Minimum < Multiply < Maximum.
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

// The surface response of a collider. Bounciness 1 returns the whole normal speed on a rebound:
// a ball material with bounciness 1 and the Maximum rule keeps its speed against any surface.
struct PhysicsMaterial {
    float bounciness = 0.0f;
    float friction = 0.6f;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;
    PhysicsCombine frictionCombine = PhysicsCombine::Average;

    static float combinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float combinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float combine(float a, float b, PhysicsCombine ruleA, PhysicsCombine ruleB);
};

} // namespace platform
