#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The engine's one random generator. Float ranges include both ends; integer ranges include the
// lower end and exclude the upper one. Reached through the running Engine (Random::range(...)).
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : generator_(seed) {}
    void seed(std::uint64_t seed) { generator_.seed(seed); }

    float rangeFloat(float min, float max);
    int rangeInt(int min, int maxExclusive);
    float value() { return rangeFloat(0.0f, 1.0f); }

    // The running engine's generator (a process-wide fallback when no engine is up).
    static Random& shared();
    static float range(float min, float max) { return shared().rangeFloat(min, max); }
    static int range(int min, int maxExclusive) { return shared().rangeInt(min, maxExclusive); }

private:
    std::mt19937_64 generator_;
};

} // namespace platform
