/*
 * Computes a shake offset purely from age and seed: an envelope sets the strength and one wobble
 * per axis the swing. Nothing is stored between calls, so equal inputs give equal offsets.
 */
#include "render/ImpulseDefinition.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kTau = 6.28318530718f;

float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Two detuned sines per axis: irregular enough to read as a shake, and smooth at any frame rate.
float wobble(float t, float frequency, float phase) {
    // The weights add up to 1, which keeps the result within -1..1.
    return 0.6f * std::sin(kTau * frequency * t + phase) + 0.4f * std::sin(kTau * frequency * 1.73f * t + 2.1f * phase);
}
} // namespace

float ImpulseDefinition::duration() const { return std::max(0.0f, attack) + std::max(0.0f, sustain) + std::max(0.0f, decay); }

float ImpulseDefinition::envelope(float age) const {
    if (age < 0.0f || age >= duration()) return 0.0f;
    // An attack of zero or less never gets here, so the division is by a positive number.
    if (age < attack) return smooth(age / attack);
    const float fadeStart = std::max(0.0f, attack) + std::max(0.0f, sustain);
    if (age <= fadeStart) return 1.0f;
    // With the defaults the fade starts at 0.23, so age 0.355 is halfway and gives 0.5.
    return 1.0f - smooth((age - fadeStart) / decay);
}

glm::vec3 ImpulseDefinition::signal(float age, float seed) const {
    const float strength = amplitudeGain * envelope(age);
    if (strength == 0.0f) return glm::vec3(0.0f);
    const glm::vec3 swing(wobble(age, frequency, seed), wobble(age, frequency * 1.11f, seed + 1.7f),
                          wobble(age, frequency * 0.93f, seed + 3.1f));
    return velocity * swing * strength;
}

} // namespace platform
