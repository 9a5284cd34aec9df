#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

// Stand-in for an analytics SDK: events are written, one JSON object a line with its UTC time,
// to analytics.log in the data folder (and to the debug log), so that what the game reports can
// be checked and a session's funnel read.
class Analytics {
public:
    // Safe to call more than once: only the first call of an engine's life initialises.
    static void initialize();
    static bool initialized();
    // A progression step: {"event":"progression","status":"start","progression":"Level 12","score":40}.
    static void progressionEvent(ProgressionStatus status, std::string_view progression, std::int32_t score);
    static const char* statusName(ProgressionStatus status);
};

} // namespace platform
