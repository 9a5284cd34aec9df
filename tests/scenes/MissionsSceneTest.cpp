/*
 * Drives the missions through button clicks, direct calls and single frames, on top of the save
 * store fixture. A test calls build() to create the scene and then works through the pointers it
 * sets. Progress flows from the ball upgrades into the missions, from there to the panel's labels,
 * and through the save file into a second scene. A save file meant to be loaded has to exist
 * before build() runs.
 */
#include <gtest/gtest.h>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "missions/MissionManager.h"
#include "missions/MissionObjects.h"
#include "missions/MissionValues.h"
#include "scenes/MissionsPanel.h"
#include "missions/Mission_Playtime.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"
#include "persistence/SaveStoreScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
// The missions as the game scene builds them: the manager with its four missions on saved
// objects, the ledger and the ball upgrades beside the save store, and the panel on a canvas.
class MissionsSceneTest : public SaveStoreTest {
protected:
    // The order follows the dependencies: the missions need the ledger and the upgrades, and the
    // panel needs the missions. Everything is wired before wakeAll(), and one frame then runs, so
    // play time has already advanced by 1/60 second when build() returns.
    void build() {
        addStore();
        ledger = ledgerOn("managers");
        upgrades = ledger->gameObject().addComponent<UpgradeManager>();
        upgrades->upgradeCalculate = ledger;
        missions = &MissionObjects::build(engine->activeScene(), *ledger, *upgrades);
        GameObject& canvas = engine->activeScene().createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        panel = &MissionsPanel::build(canvas.transform(), *missions);
        wakeAll();
        frame();
    }
    void frame() { engine->tick(1.0f / 60.0f); }
    // Matches the full path from the scene root. It throws when nothing matches, since a reference
    // can't be null, and the message names the path.
    Button& button(const std::string& path) {
        for (GameObject* root : engine->activeScene().rootObjects())
            for (Button* b : root->getComponentsInChildren<Button>(true))
                if (b->gameObject().path() == path) return *b;
        throw std::runtime_error("no button " + path);
    }

    // Null until build() runs, and set afresh by each further build().
    UpgradeCalculate* ledger = nullptr;
    UpgradeManager* upgrades = nullptr;
    MissionManager* missions = nullptr;
    GameObject* panel = nullptr;
};
} // namespace

TEST_F(MissionsSceneTest, BoughtUpgradesCountAndThePanelOpensCountsAndPays) {
    build();
    EXPECT_EQ(MissionManager::Instance.get(), missions);
    EXPECT_FALSE(panel->activeSelf()) << "hidden at first";
    ledger->playerCoins = BigValue(1e9);
    // Six purchases are enough to claim the first reward, which pays 4 diamonds and moves the
    // target to 7.
    for (int i = 0; i < 6; ++i) upgrades->hitButton_Speed();
    Mission_doUpgrades& bought = *missions->mission_DoUpgrades;
    EXPECT_EQ(bought.currentAmount, 6);

    ASSERT_TRUE(button("Canvas/MissionsButton").click());
    EXPECT_TRUE(panel->activeInHierarchy());
    frame();
    Button& reward = button("Canvas/MissionsPanel/Panel/UpgradesRow/RewardButton");
    EXPECT_EQ(bought.currentProgressText->text(), "6");
    // A copy, so the payment can't change it and the comparison shows exactly what the click
    // added.
    const BigValue before = ledger->playerDiamonds;
    ASSERT_TRUE(reward.click());
    EXPECT_EQ(ledger->playerDiamonds, before + BigValue(4));
    EXPECT_EQ(bought.targetText->text(), "/7");
    // No cube was destroyed in this test, so this row has nothing to claim and its click is
    // refused.
    EXPECT_FALSE(button("Canvas/MissionsPanel/Panel/CubesRow/RewardButton").click());

    ASSERT_TRUE(button("Canvas/MissionsPanel/Panel/CloseButton").click());
    EXPECT_FALSE(panel->activeSelf());
    const float played = missions->mission_Playtime->currentAmount;
    frame();
    EXPECT_GT(missions->mission_Playtime->currentAmount, played) << "play time counts while the panel is closed";
}

// The missions get different levels and amounts, so a record restored into the wrong mission would
// show.
TEST_F(MissionsSceneTest, MissionRecordsSurviveASaveAndARestore) {
    build();
    missions->mission_DestroyCubes->Level_mission = 4;
    for (int i = 0; i < 7; ++i) missions->mission_DestroyCubes->addTo_mission();
    missions->mission_DoLevels->addTo_mission();
    missions->mission_DoUpgrades->Level_doUpgrades = 3;
    missions->mission_DoUpgrades->addTo_doUpgrades();
    missions->mission_DoUpgrades->addTo_doUpgrades();
    missions->mission_Playtime->Level_PlayTime = 2;
    missions->mission_Playtime->currentAmount = 125.5f;
    ASSERT_TRUE(SavingLoadingTest::Instance->SaveData());

    // The file itself is checked, not just the round trip: the cube count is stored as a mantissa
    // and exponent (7 is 7.0 and 0), the upgrade count as a plain integer.
    const nlohmann::json graph = fileGraph(saveFile());
    EXPECT_EQ(graph[MissionValues::destroyCubesSaveId]["Mission_missionTemplate"],
              (nlohmann::json{{"$type", "Mission_missionTemplate.SaveData"},
                              {"Level_mission_s", 4},
                              {"currentAmount_s", {{"mantissa", 7.0}, {"exponent", 0}}}}));
    EXPECT_EQ(graph[MissionValues::doUpgradesSaveId]["Mission_doUpgrades"],
              (nlohmann::json{{"$type", "Mission_doUpgrades.SaveData"}, {"Level_doUpgrades_s", 3}, {"currentAmount_s", 2}}));

    // The second build() makes new objects, so the values below can only have come from the saved
    // file.
    newRun();
    build();
    EXPECT_EQ(missions->mission_DestroyCubes->Level_mission, 4);
    EXPECT_EQ(missions->mission_DestroyCubes->currentAmount, BigValue(7));
    EXPECT_EQ(missions->mission_DestroyCubes->rewardText->text(), "18");
    EXPECT_EQ(missions->mission_DoLevels->currentAmount, BigValue(1));
    EXPECT_EQ(missions->mission_DoLevels->Level_mission, 1);
    EXPECT_EQ(missions->mission_DoUpgrades->targetText->text(), "/8");
    EXPECT_EQ(missions->mission_DoUpgrades->currentProgressText->text(), "2");
    EXPECT_EQ(missions->mission_Playtime->Level_PlayTime, 2);
    // The frame inside build() adds about 0.017 to 125.5, well within the tolerance of 0.05.
    EXPECT_NEAR(missions->mission_Playtime->currentAmount, 125.5f, 0.05f) << "restored, then a frame of play";
    // 125.5 seconds are 2 minutes and 5.5 seconds; the label drops the fraction.
    EXPECT_EQ(missions->mission_Playtime->currentProgressText->text(), "02:05");
}

TEST_F(MissionsSceneTest, ADamagedMissionRecordLeavesTheMissionFresh) {
    // Starting from a default record keeps every field present and well formed, so the negative
    // time is the only thing wrong with it.
    nlohmann::json record = Mission_Playtime::SaveData{}.toJson();
    record["currentAmount_s"] = -40.0;
    writeText(saveFile(), cbor({{MissionValues::playtimeSaveId, {{"Mission_Playtime", record}}}}));
    build();
    EXPECT_EQ(missions->mission_Playtime->Level_PlayTime, 1);
    EXPECT_LT(missions->mission_Playtime->currentAmount, 0.1f);
}
