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
    static void advance(std::chrono::seconds by);
    static void reset();
};

} // namespace platform
