/*
 * Forwards each Time call to the clock of the current engine, looked up anew on every call, so the
 * answers follow whichever engine is ticking. Without an engine, reads and writes go to one shared
 * idle clock.
 */
#include "core/Clock.h"

#include <algorithm>

#include "core/Engine.h"

namespace platform {
namespace {
Clock& clock() {
    if (Engine* e = Engine::current()) return e->clock();
    static Clock idle; // no engine running: a clock that never moves
    return idle;
}
} // namespace

float Time::deltaTime() { return clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return clock().smoothDeltaTime; }
// The clock sums in double and is narrowed only here, so rounding does not build up from frame to
// frame.
float Time::time() { return static_cast<float>(clock().time); }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) { clock().timeScale = std::max(0.0f, scale); }
std::int64_t Time::frameCount() { return clock().frameCount; }
int Time::targetFrameRate() { return clock().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { clock().targetFrameRate = fps; }

} // namespace platform
