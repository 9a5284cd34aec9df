/*
 * Adds one process-wide offset to the system clock, so each reading shows the time moved forward
 * by whatever advance has accepted since the last reset.
 */
#include "core/LocalClock.h"

#include <atomic>
#include <ctime>

namespace platform {
namespace {
std::atomic<std::int64_t> g_offsetSeconds{0};
}

std::chrono::system_clock::time_point LocalClock::now() {
    return std::chrono::system_clock::now() + std::chrono::seconds(g_offsetSeconds.load());
}

std::int64_t LocalClock::localSeconds() {
    std::time_t t = std::chrono::system_clock::to_time_t(now());
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<std::int64_t>(t) + local.tm_gmtoff;
}

bool LocalClock::advance(std::chrono::seconds by) {
    std::int64_t offset = g_offsetSeconds.load();
    // Comparing with the room left, rather than adding first, keeps a huge `by` from overflowing
    // the sum.
    if (by.count() < 0 || by.count() > maxAdvance.count() - offset) return false;
    g_offsetSeconds = offset + by.count();
    return true;
}
void LocalClock::reset() { g_offsetSeconds = 0; }

} // namespace platform
