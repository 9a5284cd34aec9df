#pragma once
#include <glm/glm.hpp>

namespace platform {

// The shape of one camera impulse: a shake whose strength rises over `attack`, holds for
// `sustain` and dies away over `decay` (seconds), scaled by `amplitudeGain`. `velocity` gives
// the largest offset along each of the camera's own axes at gain 1, `frequency` how many times a
// second the shake swings.
struct ImpulseDefinition {
    float amplitudeGain = 1.0f;
    float frequency = 14.0f;
    glm::vec3 velocity{0.25f, 0.25f, 0.0f};
    float attack = 0.03f;
    float sustain = 0.2f;
    float decay = 0.25f;

    float duration() const;
    // 0 before and after the impulse, 1 while it sustains, easing in and out in between.
    float envelope(float age) const;
    // The offset, in the listener's own axes, `age` seconds after the impulse began; `seed`
    // keeps two impulses from swinging in step.
    glm::vec3 signal(float age, float seed) const;
};

} // namespace platform
