/*
 * Checks that UTC text and time points convert both ways, and that text which is malformed or out
 * of range gives a false result.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/UtcTime.h"

using namespace platform;

TEST(UtcTimeTest, WritesAndReadsWholeSecondsOfUtc) {
    // The 71 seconds carry into the minutes: 15:00:00 becomes 15:01:11.
    const auto when = std::chrono::sys_days(std::chrono::year(2026) / 12 / 24) + std::chrono::hours(15) + std::chrono::seconds(71);
    EXPECT_EQ(UtcTime::format(when), "2026-12-24T15:01:11Z");
    EXPECT_EQ(UtcTime::parse("2026-12-24T15:01:11Z"), std::chrono::system_clock::time_point(when));
    EXPECT_EQ(UtcTime::parse("2028-02-29T00:00:00Z"), std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2028) / 2 / 29)));
    // The year 9999 is well formed, but a 64-bit count of nanoseconds ends in 2262.
    for (const char* bad : {"", "2026-12-24 15:01:11Z", "2026-12-24T15:01:11", "2026-12-24T15:01:11+01:00", "2026-13-01T00:00:00Z",
                            "2027-02-29T00:00:00Z", "2026-12-24T24:00:00Z", "2026-12-24T15:60:00Z", "9999-01-01T00:00:00Z",
                            "2026-1a-24T15:01:11Z"})
        EXPECT_FALSE(UtcTime::parse(bad)) << bad;
}
