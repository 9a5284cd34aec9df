/*
 * Formats mission counters and targets and works out how full the bar is. The argument's type
 * picks the overload, which lets CountedMission call the same names for each kind of counter. The
 * whole-number and BigValue fills convert to float and end in the float overload, where the only
 * division stands.
 */
#include "missions/MissionCounter.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "economy/ExtensionMethods.h"

std::string MissionCounter::progressText(std::int32_t counter) { return std::to_string(counter); }
std::string MissionCounter::progressText(const BigValue& counter) { return counter.ToString(); }
std::string MissionCounter::progressText(float seconds) { return timeText(seconds); }

std::string MissionCounter::targetText(std::int32_t target) { return std::to_string(target); }
std::string MissionCounter::targetText(const BigValue& target) { return ExtensionMethods::ScoreShowNoDollar(target); }
std::string MissionCounter::targetText(float seconds) { return timeText(seconds); }

float MissionCounter::fill(std::int32_t counter, std::int32_t target) {
    return fill(static_cast<float>(counter), static_cast<float>(target));
}

float MissionCounter::fill(const BigValue& counter, const BigValue& target) {
    return fill(static_cast<float>(counter.ToDouble()), static_cast<float>(target.ToDouble()));
}

// The result is not capped here: a counter of 9 against a target of 6 gives 1.5.
float MissionCounter::fill(float counter, float target) { return target > 0.0f ? counter / target : 1.0f; }

std::string MissionCounter::timeText(float seconds) {
    // Truncated, never negative, and clamped so that no float turns into an out-of-range integer.
    constexpr double longest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // NaN and both infinities become 0, so they read as "00:00".
    const double clamped = std::isfinite(seconds) ? std::fmin(std::fmax(static_cast<double>(seconds), 0.0), longest) : 0.0;
    const auto t = static_cast<long long>(clamped);
    char text[32];
    // 7507 seconds split into 125 minutes and 7 seconds, "125:07". Even the longest clamped time
    // needs only 11 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%02lld:%02lld", t / 60, t % 60);
    return text;
}
