// The balls on the real levels at the sizes and speeds the upgrades reach. The suite plays a
// representative table; the whole sweep (every template, every size 1–10, every speed 1–40, and
// every template cleared at the largest size) runs with CRUMBLO_BALL_SWEEP=full, best through
// scripts/ball-sweep, which shards it over the release build.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BallSweep.h"

namespace {
constexpr int mostBalls = 41; // 20 bought before the start and 21 brought by it

bool fullSweep() {
    const char* mode = std::getenv("CRUMBLO_BALL_SWEEP");
    return mode != nullptr && std::string(mode) == "full";
}

float sweepSeconds(float fallback) {
    const char* s = std::getenv("CRUMBLO_BALL_SWEEP_SECONDS");
    return s != nullptr ? std::strtof(s, nullptr) : fallback;
}

// Flights over a figure that does not break (damage level 1), so the crowd is pressed between the
// figure, the bumpers and the walls for the whole run.
std::vector<BallSweepCase> flightCases() {
    std::vector<BallSweepCase> cases;
    if (fullSweep()) {
        for (int t = 1; t <= 50; ++t)
            for (int size = 1; size <= 10; ++size) {
                for (int speed = 1; speed <= 40; ++speed) cases.push_back({t, size, speed, mostBalls, sweepSeconds(6.0f), false, false});
                cases.push_back({t, size, 40, mostBalls, sweepSeconds(6.0f), true, false});
            }
        return cases;
    }
    const float s = 8.0f;
    return {
        {1, 10, 40, mostBalls, s, true, false},  // the small field at the top speed with the tap boost
        {47, 10, 20, mostBalls, s, false, false}, // a wide figure on a 24 × 24 field
        {50, 9, 35, mostBalls, s, false, false},  // the largest figure
        {49, 10, 40, 30, s, true, false},         // three layers
        {29, 5, 14, mostBalls, s, false, false},  // cubes in a narrow band
        {7, 10, 1, 20, s, false, false},          // a painting level
        {12, 2, 1, 5, s, false, false},
        {50, 1, 40, mostBalls, s, true, false},
        {10, 3, 26, mostBalls, s, false, false},  // the start's crowd squeezes a ball against a wall
    };
}

// Every piece is reached: the level is cleared by play at the largest size.
std::vector<BallSweepCase> clearingCases() {
    std::vector<BallSweepCase> cases;
    if (fullSweep()) {
        for (int t = 1; t <= 50; ++t) cases.push_back({t, 10, 10, 30, 120.0f, false, true});
        return cases;
    }
    for (int t : {1, 5, 47, 49}) cases.push_back({t, 10, 10, 30, 90.0f, false, true});
    return cases;
}

std::string caseName(const testing::TestParamInfo<BallSweepCase>& info) {
    const BallSweepCase& c = info.param;
    return "Template" + std::to_string(c.templateNumber) + "Size" + std::to_string(c.sizeLevel) + "Speed" +
           std::to_string(c.speedLevel) + (c.tapping ? "Tapping" : "") + "Balls" + std::to_string(c.balls);
}

class BallFlightSweep : public testing::TestWithParam<BallSweepCase> {};
class BallClearingSweep : public testing::TestWithParam<BallSweepCase> {};
} // namespace

TEST_P(BallFlightSweep, NoBallLeavesTheFieldSlowsDownOrStaysPinned) {
    const BallSweepCase& c = GetParam();
    const BallSweepResult r = runBallSweep(c);
    SCOPED_TRACE(c.name() + ": " + r.describe());
    EXPECT_EQ(r.spawned, c.balls);
    EXPECT_EQ(r.escapes, 0);
    EXPECT_EQ(r.slow, 0);
    EXPECT_EQ(r.pinned, 0);
}

TEST_P(BallClearingSweep, TheLevelIsClearedByPlayAtTheLargestSize) {
    const BallSweepCase& c = GetParam();
    const BallSweepResult r = runBallSweep(c);
    SCOPED_TRACE(c.name() + ": " + r.describe());
    EXPECT_TRUE(r.cleared);
    EXPECT_EQ(r.escapes, 0);
    EXPECT_EQ(r.slow, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BallFlightSweep, testing::ValuesIn(flightCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Levels, BallClearingSweep, testing::ValuesIn(clearingCases()), caseName);
