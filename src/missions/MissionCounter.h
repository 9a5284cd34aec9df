#pragma once
#include <cstdint>
#include <string>

#include "economy/BigValue.h"

// How each kind of mission counter reads on its row: whole counts in plain decimal, amounts in
// their default and short forms, and a float counter, which is always seconds of play, as
// minutes:seconds.
class MissionCounter {
public:
    MissionCounter() = delete;

    static std::string progressText(std::int32_t counter);
    static std::string progressText(const BigValue& counter);
    static std::string progressText(float seconds);

    static std::string targetText(std::int32_t target);
    static std::string targetText(const BigValue& target);
    static std::string targetText(float seconds);

    // counter / target for the bar; a target of zero or less counts as reached (a full bar, never
    // a division by zero).
    static float fill(std::int32_t counter, std::int32_t target);
    static float fill(const BigValue& counter, const BigValue& target);
    static float fill(float counter, float target);

    // "00:59", "01:00", "125:07": whole seconds, minutes padded to two digits and free to grow.
    static std::string timeText(float seconds);
};
