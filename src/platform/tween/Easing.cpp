/*
 * Turns linear progress into eased progress. evaluate() settles both ends first, so the curves
 * start at exactly 0 and finish at exactly 1 despite rounding, and the formulas see only values
 * between them.
 */
#include "tween/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f;

// Four parabolas, tested from left to right; each later branch shifts t to the low point of its
// own arc. For t = 0.5 the second applies: t becomes about -0.0455 and the result is about 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Easing::evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InSine:
        return 1.0f - std::cos(t * pi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * pi * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(pi * t));
    // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors this and passes 1,
    // so callers must accept values outside 0 to 1.
    case Ease::InBack: {
        constexpr float s = backOvershoot;
        return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
        constexpr float s = backOvershoot;
        float u = t - 1.0f;
        return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    case Ease::InOutBack: {
        constexpr float s = backOvershoot * 1.525f;
        float u = 2.0f * t;
        if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
        return outBounce(t);
    // Each half runs a full bounce at double speed and half height: t = 0.25 gives 0.5 * (1 -
    // 0.7656), about 0.117.
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - outBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + outBounce(2.0f * t - 1.0f));
    }
    // A value that no case handles eases linearly.
    return t;
}

} // namespace platform
