#pragma once
#include <chrono>
#include <cstdint>

namespace platform {

// The device's local wall clock, which the automation script can move forward to stand in
// for time spent away from the game.
class LocalClock {
public:
    static std::chrono::system_clock::time_point now();
    // Whole seconds since the epoch, as local time would show them (the zone's offset applied).
    static std::int64_t localSeconds();
    // Moves the clock forward by `by`, 0 … maxAdvance in all; false (and no move) beyond that:
    // further on, the clock's nanoseconds would overflow.
    static constexpr std::chrono::seconds maxAdvance{100ll * 366 * 24 * 3600}; // a century
    static bool advance(std::chrono::seconds by);
    static void reset();
};

} // namespace platform
