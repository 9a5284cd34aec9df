/*
 * Draws uniform floats and integers from a 64-bit Mersenne Twister, using the current engine's
 * generator where there is one.
 */
#include "core/Random.h"

#include "core/Engine.h"

namespace platform {

float Random::rangeFloat(float min, float max) {
    if (min > max) std::swap(min, max);
    // 24 random bits over [0, 2^24] inclusive gives every float step of [0,1], both ends included.
    std::uniform_int_distribution<std::uint32_t> bits(0, 1u << 24);
    float t = static_cast<float>(bits(generator_)) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

int Random::rangeInt(int min, int maxExclusive) {
    // An empty or reversed range gives min without drawing, as the distribution requires its lower
    // bound not to exceed its upper.
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(generator_);
}

Random& Random::shared() {
    if (Engine* e = Engine::current()) return e->random();
    // The fixed seed makes the fallback's sequence the same in every run.
    static Random fallback(0x5eed);
    return fallback;
}

} // namespace platform
