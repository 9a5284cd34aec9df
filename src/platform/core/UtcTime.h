#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Points in time as the services' local files write them: "2026-12-24T03:17:11Z", whole seconds
// of UTC, readable by people and by every ISO 8601 parser.
class UtcTime {
public:
    static std::string format(std::chrono::system_clock::time_point when);
    // Exactly the form format() writes; nothing for any other text, an impossible date or one the
    // system clock cannot hold.
    static std::optional<std::chrono::system_clock::time_point> parse(std::string_view text);
};

} // namespace platform
