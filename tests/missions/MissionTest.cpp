/*
 * Runs the missions through a MissionScene, which gives each a ledger, a row of texts, a bar and a
 * reward button. Tests raise a mission's counter, then collect through press, which first runs a
 * frame so that the button reflects the counter, and compare the row, the ledger's diamonds and
 * the recorded reward effects. Further tests restore a saved record, correct a level of zero and
 * let play time run on the scaled clock.
 */
#include <gtest/gtest.h>

#include "MissionScene.h"
#include "economy/UpgradeCalculate.h"
#include "missions/MissionCounter.h"
#include "missions/Mission_Eggs.h"
#include "missions/Mission_Merge.h"
#include "missions/Mission_Playtime.h"
#include "missions/Mission_Upgrade.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"
#include "platform/core/Clock.h"

using namespace platform;
using Texts = std::vector<std::string>;

namespace {
class MissionTest : public ::testing::Test {
protected:
    void frame() { scene.frame(); }
    // Collects through the row's button, as the player does; false when it was not pressable.
    bool press(Mission& m) {
        frame(); // the button's state is set after the frame's updates
        return m.rewardButton->click();
    }

    MissionScene scene;
};
} // namespace

TEST_F(MissionTest, FreshMissionsShowAnEmptyCounterTheirTargetAndFourDiamonds) {
    // Held as base pointers, so three different mission types go through the same check.
    Mission* integer[] = {&scene.mission<Mission_doUpgrades>("DoUpgrades"), &scene.mission<Mission_Upgrade>("Upgrade"),
                          &scene.mission<Mission_Merge>("Merge")};
    for (Mission* m : integer) EXPECT_EQ(MissionScene::texts(*m), (Texts{"0", "/6", "4"})) << m->name();

    auto& cubes = scene.mission<Mission_missionTemplate>("Cubes", [](auto& m) { m.Target = 50; });
    EXPECT_EQ(MissionScene::texts(cubes), (Texts{"0", "/50", "4"}));
    auto& eggs = scene.mission<Mission_Eggs>("Eggs");
    EXPECT_EQ(eggs.TargetAmount, BigValue(1072));
    // The target of 300 seconds is shown as minutes and seconds, and this mission starts at a
    // reward of 13 instead of 4.
    auto& playtime = scene.mission<Mission_Playtime>("Playtime", [](auto& m) { m.TargetAmount = 300.0f; });
    EXPECT_EQ(MissionScene::texts(playtime), (Texts{"00:00", "/05:00", "13"}));
    EXPECT_FLOAT_EQ(cubes.progressBar->fillAmount(), 0.0f);
}

TEST_F(MissionTest, CounterRunsPastTheTargetAndCollectingPaysTheRewardShownBeforeThePress) {
    auto& m = scene.mission<Mission_doUpgrades>("DoUpgrades");
    for (int i = 0; i < 9; ++i) m.addTo_doUpgrades();
    EXPECT_EQ(MissionScene::texts(m), (Texts{"9", "/6", "4"}));
    // 9 of 6 would be 1.5; the bar stops at full while the text shows the real count.
    EXPECT_FLOAT_EQ(m.progressBar->fillAmount(), 1.0f);

    const BigValue before = scene.ledger->playerDiamonds;
    ASSERT_TRUE(press(m));
    // Pays the 4 shown before the press, although the row already shows the next level's 8. The
    // counter restarts at 0, not at the surplus 3, and the target rises from 6 to 7.
    EXPECT_EQ(scene.ledger->playerDiamonds, before + BigValue(4));
    EXPECT_EQ(MissionScene::texts(m), (Texts{"0", "/7", "8"})) << "the amount above the target is dropped";
    EXPECT_EQ(m.Level_doUpgrades, 2);
    EXPECT_FLOAT_EQ(m.progressBar->fillAmount(), 0.0f);
    ASSERT_EQ(scene.effects->diamondBundles.size(), 1u);
    EXPECT_EQ(scene.effects->diamondBundles[0].point, glm::vec3(700, 300, 0)) << "from the reward button, on screen";
    EXPECT_TRUE(scene.effects->diamondBundles[0].isRectPoint);

    for (int i = 0; i < 7; ++i) m.addTo_doUpgrades();
    ASSERT_TRUE(press(m));
    // The second collection pays 8 for the full 7 steps, so 12 in all.
    EXPECT_EQ(scene.ledger->playerDiamonds, before + BigValue(4 + 8));
}

TEST_F(MissionTest, APressBelowTheTargetChangesNothing) {
    auto& m = scene.mission<Mission_missionTemplate>("Levels", [](auto& m) { m.Target = 3; });
    m.addTo_mission();
    m.addTo_mission();
    const BigValue before = scene.ledger->playerDiamonds;
    EXPECT_FALSE(press(m)) << "the button is not pressable below the target";
    // Called directly, past the button, to show that collecting checks the target itself.
    m.collect_reward();
    EXPECT_EQ(scene.ledger->playerDiamonds, before);
    EXPECT_EQ(MissionScene::texts(m), (Texts{"2", "/3", "4"}));
    EXPECT_EQ(m.Level_mission, 1);
    EXPECT_TRUE(scene.effects->diamondBundles.empty());
}

TEST_F(MissionTest, AFixedTargetStaysAtEveryLevelWhileTheRewardGrows) {
    auto& m = scene.mission<Mission_missionTemplate>("Cubes", [](auto& m) { m.Target = 50; });
    // The rewards of levels 1 to 5. Five collections leave the mission at level 6, and since the
    // counter restarts at 0, each level takes the full 50 steps.
    const char* rewards[] = {"4", "8", "13", "18", "22"};
    for (const char* reward : rewards) {
        EXPECT_EQ(MissionScene::texts(m), (Texts{"0", "/50", reward})) << "level " << m.Level_mission;
        for (int i = 0; i < 50; ++i) m.addTo_mission();
        ASSERT_TRUE(press(m));
    }
    EXPECT_EQ(m.Level_mission, 6);
}

TEST_F(MissionTest, CollectingWithoutALedgerKeepsTheEarnedCounter) {
    // The setup runs after the scene has assigned its ledger, so the null stays in place.
    auto& m = scene.mission<Mission_doUpgrades>("DoUpgrades", [](auto& m) { m.upgradeCalculate = nullptr; });
    for (int i = 0; i < 6; ++i) m.addTo_doUpgrades();
    // The result is ignored on purpose: whether or not the button could be pressed, the 6 earned
    // steps and the level must remain.
    press(m);
    EXPECT_EQ(m.currentAmount, 6);
    EXPECT_EQ(m.Level_doUpgrades, 1);
}

TEST_F(MissionTest, RestoringARecordShowsItsLevelAndCounter) {
    auto& m = scene.mission<Mission_doUpgrades>("DoUpgrades");
    Mission_doUpgrades::SaveData record;
    record.Level_doUpgrades_s = 3;
    record.currentAmount_s = 2;
    ASSERT_TRUE(m.RestoreState(record));
    // Target and reward are not in the record but follow from the level: targets run 6, 7, 8 and
    // rewards 4, 8, 13, so level 3 shows /8 and 13.
    EXPECT_EQ(MissionScene::texts(m), (Texts{"2", "/8", "13"}));
    // A record of another type is refused and leaves the restored level alone.
    EXPECT_FALSE(m.RestoreState(Mission_Merge::SaveData{})) << "another member's record";
    EXPECT_EQ(m.Level_doUpgrades, 3);
}

TEST_F(MissionTest, ALevelOfZeroBecomesOneWhenTheMissionIsEnabled) {
    auto& m = scene.mission<Mission_Merge>("Merge", [](auto& m) { m.Level_Merge = 0; });
    // The mission is already woken when it is returned, so the correction has happened and the row
    // matches a fresh one.
    EXPECT_EQ(m.Level_Merge, 1);
    EXPECT_EQ(MissionScene::texts(m), (Texts{"0", "/6", "4"}));
}

TEST(MissionCounterTest, PlayTimeReadsAsWholeMinutesAndSeconds) {
    // Seconds are cut, not rounded: 59.9 reads 00:59. Minutes are not split into hours, so 7507 =
    // 125 × 60 + 7 reads 125:07, and a negative time reads as zero.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {59.9f, "00:59"}, {60.0f, "01:00"}, {7507.0f, "125:07"}, {-3.0f, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MissionCounter::timeText(seconds), text) << seconds;
}

TEST_F(MissionTest, PlayTimeCountsScaledTimeUpToJustPastTheTarget) {
    auto& m = scene.mission<Mission_Playtime>("Playtime", [](auto& m) { m.TargetAmount = 1.0f; });
    // The time scale is global, so it is set back to 1 below before counting begins.
    Time::setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(m.currentAmount, 0.0f) << "no play time while the game stands still";
    Time::setTimeScale(1.0f);
    // Twice as many frames as the target needs, so a counter that failed to stop would reach about
    // 2 seconds.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_GT(m.currentAmount, 1.0f);
    // The last counted frame may start just below the target and add up to 1/60 s; the extra 1e-4
    // allows for rounding in the summed floats.
    EXPECT_LE(m.currentAmount, 1.0f + 1.0f / 60.0f + 1e-4f) << "at most a frame past the target";
    EXPECT_TRUE(m.rewardButton->interactable());
    EXPECT_EQ(MissionScene::texts(m), (Texts{"00:01", "/00:01", "13"}));

    const BigValue before = scene.ledger->playerDiamonds;
    // Clicked directly, without press, because the frames above have already made the button
    // pressable.
    ASSERT_TRUE(m.rewardButton->click());
    EXPECT_EQ(scene.ledger->playerDiamonds, before + BigValue(13));
    EXPECT_EQ(m.rewardText->text(), "26");
}
