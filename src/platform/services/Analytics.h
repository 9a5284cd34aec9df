#pragma once
#include <string>
#include <string_view>

namespace platform {

// Stand-in for an analytics SDK: events are written, one JSON object a line, to analytics.log
// in the data folder (and to the debug log), so that what the game reports can be checked.
class Analytics {
public:
    // Safe to call more than once: only the first call of an engine's life initialises.
    static void initialize();
    static bool initialized();
    static void event(std::string_view name, std::string_view detailsJson = "{}");
};

} // namespace platform
