/*
 * Converts between system clock times and a fixed 20-character UTC text in whole seconds. parse
 * accepts only the shape that format writes, and answers nullopt for anything else instead of
 * throwing.
 */
#include "core/UtcTime.h"

#include <cstdio>
#include <ctime>

namespace platform {

std::string UtcTime::format(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // Breaks the time down in UTC, so the local time zone has no influence; the result goes into
    // the caller's own struct rather than a shared one.
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<std::chrono::system_clock::time_point> UtcTime::parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ, checked character by character so that nothing else slips through.
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    // Relies on the shape check above for digits and bounds: "03" gives 0 * 10 + 3 = 3.
    auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    const std::chrono::year_month_day date{std::chrono::year(number(0, 4)), std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                           std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    const int hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 doesn't. A leap
    // second written as 60 is refused.
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // The clock counts nanoseconds in 64 bits: about 1678 to 2262.
    if (date.year() < std::chrono::year(1678) || date.year() > std::chrono::year(2261)) return std::nullopt;
    // sys_days is midnight UTC of the date, so adding the time of day needs no zone conversion.
    return std::chrono::sys_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

} // namespace platform
