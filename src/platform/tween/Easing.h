#pragma once

namespace platform {

// Easing curves of the tweens. OutQuad is what a tween uses when no ease is set.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The eased fraction of `t` (clamped to 0..1). Every curve gives exactly 0 at 0 and exactly 1
    // at 1; the Back curves overshoot in between.
    static float evaluate(Ease ease, float t);
};

} // namespace platform
