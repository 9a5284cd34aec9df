#pragma once
#include <cstdint>

namespace platform {

// The engine clock, advanced once per frame by Engine::tick. Game time is scaled by timeScale;
// realtimeSinceStartup sums the unscaled frame times, so fixed-step runs repeat exactly.
struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    float fixedAccumulator = 0.0f;
    int maxFixedStepsPerFrame = 8;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
};

// Static view of the running engine's clock, for game code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

} // namespace platform
