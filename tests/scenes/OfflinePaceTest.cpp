/*
 * Checks the offline income per minute as a pure function of the level, then as a running scene
 * hands it to its rewards component. Expected values are computed from the knot table, which needs
 * at least two knots for the slopes taken at its start and its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "economy/OfflineRewards.h"
#include "scenes/OfflinePace.h"
#include "scenes/SceneValues.h"
#include "PlayedLevel.h"

using namespace platform;

TEST(OfflinePace, TheBaseRunsThroughTheKnotsGeometricallyAndOnBeyondTheLast) {
    const auto& knots = SceneValues::offlinePace;
    EXPECT_EQ(OfflinePace::basePerMin(1), BigValue(SceneValues::offlineBasePerMin));
    EXPECT_EQ(OfflinePace::basePerMin(0), OfflinePace::basePerMin(1)) << "a level below 1 pays as level 1";
    for (const auto& knot : knots) EXPECT_EQ(OfflinePace::basePerMin(knot.level), BigValue::Round(BigValue(knot.perMinute)));
    // Halfway between two knots two levels apart: their geometric mean.
    const auto& a = knots[0];
    const auto& b = knots[1];
    const int middle = (a.level + b.level) / 2;
    // The cast keeps the exponent fractional: for knots two levels apart it is 1/2, where integer
    // division would give 0 and expect the first knot's value.
    const double expected = a.perMinute * std::pow(b.perMinute / a.perMinute, double(middle - a.level) / (b.level - a.level));
    EXPECT_NEAR(OfflinePace::basePerMin(middle).ToDouble(), expected, 1.0);
    const auto& last = knots[std::size(knots) - 1];
    const auto& before = knots[std::size(knots) - 2];
    const double step = std::pow(last.perMinute / before.perMinute, 1.0 / (last.level - before.level));
    // The last segment's growth per level is applied three times. A ratio is compared because an
    // absolute tolerance would mean little at this size.
    EXPECT_NEAR(OfflinePace::basePerMin(last.level + 3).ToDouble() / (last.perMinute * step * step * step), 1.0, 1e-9);
    for (int level = 1; level < 80; ++level) EXPECT_LE(OfflinePace::basePerMin(level), OfflinePace::basePerMin(level + 1));
    EXPECT_GT(OfflinePace::basePerMin(100000), BigValue(1e300)) << "far levels stay big numbers, not infinity";
}

// The level the game builds at start sets the base before the first offline reward is worked
// out, and every later build follows its level.
TEST(OfflinePace, TheOfflineRewardFollowsTheBuiltLevel) {
    PlayedLevel scene(1);
    OfflineRewards* offline = UpgradeManager::Instance->gameObject().getComponent<OfflineRewards>();
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->basePerMin, OfflinePace::basePerMin(GameManager::Instance->LevelNumber));
    // The number must change before the event, which carries no argument, so a listener has to
    // read it from the manager.
    GameManager::Instance->LevelNumber = 9;
    GameManager::Instance->levelLoadedEvent.invoke();
    EXPECT_EQ(offline->basePerMin, OfflinePace::basePerMin(9));
}
