/*
 * Checks the scale a ball gets from its upgrade level, at spawn, when the size event fires and
 * through the test-size method. Levels are written straight into the fake upgrade manager, so
 * nothing changes on balls already in play until a test invokes the event. One test runs without a
 * manager and expects the scale to stay untouched.
 */
#include <gtest/gtest.h>

#include "BallField.h"
#include "playfield/BallSize.h"

using namespace platform;

namespace {
struct SizeCase {
    int level;
    int maxLevel;
    float startSize;
    float scale;
};
class BallSizeLevelTest : public ::testing::TestWithParam<SizeCase> {};
float scaleOf(const GameObject& ball) { return ball.transform().localScale().x; }
} // namespace

TEST_P(BallSizeLevelTest, ScalesByTheLevelCappedAtTheHighest) {
    const SizeCase& c = GetParam();
    BallField field;
    field.upgrades->Level_ballSize = c.level;
    field.upgrades->maxLevel_Size = c.maxLevel;
    // The start size goes in through the prefab because the ball is already scaled when spawn
    // returns; setting it afterwards would be too late.
    field.pool->setPrefab([&](GameObject& o) {
        BallTemplate::build(o);
        o.getComponent<BallSize>()->startSize = c.startSize;
    });
    GameObject& ball = field.spawn();
    EXPECT_FLOAT_EQ(scaleOf(ball), c.scale);
    EXPECT_EQ(ball.transform().localScale(), glm::vec3(c.scale));
}

// From level 2 on, each level adds a tenth to the start size: level 3 on 0.8 gives 0.8 + 0.3 =
// 1.1. Level 1 adds nothing, level 14 is capped at 10 and gives 2.0, and level 5 with a maximum of
// 1 counts as level 1.
INSTANTIATE_TEST_SUITE_P(BallLevels, BallSizeLevelTest,
                         ::testing::Values(SizeCase{0, 10, 1.0f, 1.0f}, SizeCase{1, 10, 1.0f, 1.0f}, SizeCase{2, 10, 1.0f, 1.2f},
                                           SizeCase{3, 10, 1.0f, 1.3f}, SizeCase{10, 10, 1.0f, 2.0f},
                                           SizeCase{14, 10, 1.0f, 2.0f}, SizeCase{3, 10, 0.8f, 1.1f},
                                           SizeCase{5, 1, 1.0f, 1.0f}));

TEST(BallSize, ABoughtLevelRescalesEveryActiveBallAndLaterBallsSpawnAtIt) {
    BallField field;
    GameObject& a = field.spawn();
    GameObject& b = field.spawn();
    field.upgrades->Level_ballSize = 4;
    field.upgrades->updateSizeEvent.invoke();
    EXPECT_FLOAT_EQ(scaleOf(a), 1.4f);
    EXPECT_FLOAT_EQ(scaleOf(b), 1.4f);
    field.upgrades->Level_ballSize = 5;
    GameObject& later = field.spawn();
    EXPECT_FLOAT_EQ(scaleOf(later), 1.5f);
    // No event followed the change to level 5, so the older ball keeps its 1.4.
    EXPECT_FLOAT_EQ(scaleOf(a), 1.4f);
}

TEST(BallSize, TheTestSizeClampsItsLevel) {
    BallField field;
    auto* size = field.spawn().getComponent<BallSize>();
    struct Row {
        int testLevel, after;
        float scale;
    };
    // Level 0 is raised to 1 and level 20 lowered to 10, and the clamped value is written back to
    // testLevel.
    for (const Row& r : {Row{0, 1, 1.0f}, Row{5, 5, 1.5f}, Row{20, 10, 2.0f}}) {
        size->testLevel = r.testLevel;
        size->changeTestSize();
        EXPECT_EQ(size->testLevel, r.after);
        EXPECT_FLOAT_EQ(size->transform().localScale().x, r.scale);
    }
}

TEST(BallSize, WithoutAnUpgradeManagerABallKeepsItsTemplateScale) {
    // Instance is static, so it is cleared before the field is built to keep an earlier test's
    // manager out of this one.
    IBallUpgrades::Instance = nullptr;
    BallField field(false);
    GameObject& ball = field.spawn();
    EXPECT_EQ(ball.transform().localScale(), glm::vec3(1.0f));
    field.run(3);
    EXPECT_EQ(ball.transform().localScale(), glm::vec3(1.0f));
}
