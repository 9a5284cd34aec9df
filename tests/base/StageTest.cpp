/*
 * Tests the base through a BaseWorld: stages bought with coins, parts bought with diamonds, looks
 * chosen and confirmed, the camera snapping to stages, and records saved and restored. Many tests
 * set the flags by hand and call loadStages() to bring the view in line with them, then act
 * through handlers or button clicks and read texts, active flags and model strings. Amounts follow
 * from the prices in BaseWorld, and times from its frames of 1/60 s. A button's interactable state
 * follows the balance only after a frame, so a tick stands between a change of money and that
 * check.
 */
#include <gtest/gtest.h>

#include "base/BaseManager.h"
#include "base/CameraSnap.h"
#include "base/Stage.h"
#include "base/StageParts.h"
#include "base/BaseWorld.h"
#include "persistence/SaveRecordTypes.h"

using platform::Ref;

namespace {
// Takes one pair for each stage, in order, and sets the flags without paying or refreshing the
// view. Part 0 is bought exactly when the stage is complete, which keeps both in agreement in
// worlds with one part a stage.
void setStages(BaseWorld& w, std::initializer_list<std::pair<bool, bool>> unlockedComplete) {
    int i = 0;
    for (auto [unlocked, complete] : unlockedComplete) {
        w.stage(i).isStageUnLocked = unlocked;
        w.stage(i).isStageComplete = complete;
        w.part(i, 0).isUnlocked = complete;
        ++i;
    }
}
} // namespace

TEST(BaseManagerTest, NextStageAndWhetherCoinsBuyIt) {
    {
    // The inner braces end this world and its engine before the next one is made.
    BaseWorld w({1, 1, 1});
    // Stage 1 is bought but unfinished, so it is the one to go on with, and not even 1e9 coins
    // leave anything to buy.
    setStages(w, {{true, true}, {true, false}, {false, false}});
    w.ledger->playerCoins = BigValue(1e9);
    w.base->goToNextStage();
    EXPECT_EQ(w.base->stageToUnlock, 1);
    EXPECT_FALSE(w.base->checkForMoney()) << "the next stage is already bought";
    w.run(0.6f);
    EXPECT_FLOAT_EQ(w.cameraZ(), BaseWorld::spacing);
    }
    BaseWorld two({1, 1});
    setStages(two, {{true, true}, {false, false}});
    // One coin below the price, exactly the price, and one above: the exact amount is enough.
    for (auto [coins, expected] : {std::pair{199, false}, {200, true}, {201, true}}) {
        two.ledger->playerCoins = BigValue(coins);
        EXPECT_EQ(two.base->checkForMoney(), expected) << coins << " coins against 200";
    }
    // Everything complete: the last stage counts as the next one, and there is nothing to buy.
    setStages(two, {{true, true}, {true, true}});
    EXPECT_EQ(two.base->getLastIncompleteStageNumber(), 1);
    EXPECT_FALSE(two.base->checkForMoney());
}

TEST(BaseManagerTest, DiamondsCountForEveryUnboughtPartOfAnUnlockedStage) {
    BaseWorld w({3, 3});
    w.stage(0).isStageUnLocked = true;
    w.part(0, 0).isUnlocked = true;
    w.ledger->playerDiamonds = BigValue(29); // parts cost 10, 20, 30
    // The part for 10 is bought, and 29 diamonds still cover the one for 20; a single affordable
    // part is enough.
    EXPECT_TRUE(w.base->checkForDiamonds());
    w.part(0, 1).isUnlocked = true;
    EXPECT_FALSE(w.base->checkForDiamonds()) << "the third part costs 30";
    w.ledger->playerDiamonds = BigValue(30);
    EXPECT_TRUE(w.base->checkForDiamonds());
    w.stage(0).isStageUnLocked = false;
    EXPECT_FALSE(w.base->checkForDiamonds()) << "parts of a locked stage do not count";
}

TEST(StageTest, BuyingWithExactlyThePriceShowsTheRealLandAndTheFirstPart) {
    BaseWorld w({3});
    w.base->loadStages();
    Stage& s = w.stage(0);
    EXPECT_EQ(s.costText->text(), "$100");
    EXPECT_TRUE(s.fakeLand->activeSelf());
    EXPECT_FALSE(s.realLand->activeSelf());
    for (int p = 0; p < 3; ++p) EXPECT_EQ(w.models(0, p), "000");

    w.ledger->playerCoins = BigValue(99);
    // Calls the handler directly, past the button, so the price check inside the handler is tested
    // even while the button is disabled.
    s.clicked_unlockeButton();
    w.tick();
    EXPECT_FALSE(s.isStageUnLocked);
    EXPECT_FALSE(s.unlockButton->interactable());

    w.ledger->playerCoins = BigValue(100);
    w.tick();
    EXPECT_TRUE(s.unlockButton->interactable());
    s.clicked_unlockeButton();
    EXPECT_TRUE(s.isStageUnLocked);
    EXPECT_EQ(w.ledger->playerCoins, BigValue(0));
    EXPECT_FALSE(s.fakeLand->activeSelf());
    EXPECT_TRUE(s.realLand->activeSelf());
    EXPECT_FALSE(BaseWorld::shown(s.unlockButton));
    // Parts are offered one at a time: the purchase brings up the button of part 0 while the later
    // ones stay hidden.
    EXPECT_TRUE(BaseWorld::shown(w.part(0, 0).unlockButton));
    EXPECT_FALSE(BaseWorld::shown(w.part(0, 1).unlockButton));
    EXPECT_FALSE(BaseWorld::shown(w.part(0, 2).unlockButton));
    EXPECT_EQ(w.part(0, 0).costText->text(), "10");
    EXPECT_EQ(s.percCompleteText->text(), "0 %");
}

TEST(StageTest, TitleAndPercentageFollowTheBoughtParts) {
    BaseWorld w({3, 1});
    // The title is there after waking, without loadStages(). It uses StageNum, which is the index
    // plus one.
    EXPECT_EQ(w.stage(1).TitleText->text(), "ISLAND 2");
    w.stage(0).isStageUnLocked = true;
    // The percentage is cut, not rounded: two of three parts are 66.67 and read "66 %".
    const char* expected[] = {"0 %", "33 %", "66 %", "100 %"};
    for (int bought = 0; bought <= 3; ++bought) {
        for (int p = 0; p < 3; ++p) w.part(0, p).isUnlocked = p < bought;
        // Works out progress, text and the complete flag from the parts' isUnlocked flags, which
        // were set by hand just before.
        w.stage(0).checkComplete();
        EXPECT_EQ(w.stage(0).percCompleteText->text(), expected[bought]);
        EXPECT_EQ(w.stage(0).progress, bought);
        EXPECT_EQ(w.stage(0).isStageComplete, bought == 3);
    }
}

TEST(StageTest, ConfirmingTheLastPartCompletesTheStageAndMovesTheCameraOn) {
    BaseWorld w({2, 2});
    w.stage(0).isStageUnLocked = true;
    // Leaves part 1, at 20 diamonds, as the last one missing.
    w.part(0, 0).isUnlocked = true;
    w.base->loadStages();
    // Lets the camera settle at stage 0, so that any later movement comes from the confirm.
    w.run(1.0f);
    EXPECT_FLOAT_EQ(w.cameraZ(), 0.0f);

    w.ledger->playerDiamonds = BigValue(20);
    // Takes the diamonds and opens the choice; the stage is finished by the click on the select
    // button that follows.
    w.part(0, 1).clicked_unlockeButton();
    EXPECT_EQ(w.ledger->playerDiamonds, BigValue(0));
    w.base->UI_selectButton->click();
    EXPECT_TRUE(w.stage(0).isStageComplete);
    EXPECT_EQ(w.stage(0).percCompleteText->text(), "100 %");
    EXPECT_EQ(w.base->stageToUnlock, 1);
    // The move after a confirm does not wait for the 0.3 s of delaySnap: after 0.25 s the camera
    // is already between the points, and 0.75 s in all are enough to arrive.
    w.run(0.25f);
    EXPECT_GT(w.cameraZ(), 0.5f) << "the camera is on its way";
    EXPECT_LT(w.cameraZ(), BaseWorld::spacing - 0.5f);
    w.run(0.5f);
    EXPECT_FLOAT_EQ(w.cameraZ(), BaseWorld::spacing);
    EXPECT_EQ(w.snap->minPointNum, 1);
}

TEST(CameraSnapTest, HalfwayBetweenTwoPointsTheLaterStageWins) {
    BaseWorld w({1, 1, 1});
    // z = 5 is 5 away from the points at 0 and at 10, a tie for the nearest; the third point at 20
    // is 15 away.
    w.snap->camT->setPosition({1.0f, 5.0f, BaseWorld::spacing * 0.5f});
    w.snap->touchedDown(true);
    w.tick();
    EXPECT_EQ(w.snap->minPointNum, 1);
    w.snap->touchedDown(false);
    // Long enough for both the 0.3 s wait after the release and the snap itself.
    w.run(2.0f);
    EXPECT_NEAR(w.cameraZ(), BaseWorld::spacing, 1e-3f);
    EXPECT_FLOAT_EQ(w.snap->camT->position().x, 1.0f) << "x and y stay where the camera started";
    EXPECT_FLOAT_EQ(w.snap->camT->position().y, 5.0f);
}

TEST(CameraSnapTest, AFingerDownHidesEveryStagesButtonsAndHoldsTheCamera) {
    BaseWorld w({1, 1});
    // With the camera at z = 0 the nearest stage is stage 0, and only its button panel is shown.
    w.run(0.1f);
    EXPECT_TRUE(w.stage(0).buttonPanel->activeSelf());
    EXPECT_FALSE(w.stage(1).buttonPanel->activeSelf());

    w.snap->touchedDown(true);
    // 7 is 3 away from the point at 10 and 7 away from the one at 0, so the release has to choose
    // stage 1.
    w.snap->camT->setPosition({1.0f, 5.0f, 7.0f}); // dragged most of the way to stage 2
    // Much longer than delaySnap, so a snap that ignored the finger would have moved the camera by
    // now.
    w.run(1.0f);
    EXPECT_FLOAT_EQ(w.cameraZ(), 7.0f) << "no snap while the finger is down";
    EXPECT_FALSE(w.stage(0).buttonPanel->activeSelf());
    EXPECT_FALSE(w.stage(1).buttonPanel->activeSelf());

    w.snap->touchedDown(false);
    w.tick();
    EXPECT_TRUE(w.stage(1).buttonPanel->activeSelf()) << "the nearest stage's buttons show at once";
    EXPECT_FALSE(w.stage(0).buttonPanel->activeSelf());
    // Together with the tick above, 16 frames or about 0.27 s have passed since the release, just
    // short of the 0.3 s.
    w.run(0.25f);
    EXPECT_FLOAT_EQ(w.cameraZ(), 7.0f) << "the snap waits delaySnap";
    // Twelve more frames make about 0.47 s, past the wait, so the camera has left its place.
    w.run(0.2f);
    EXPECT_GT(w.cameraZ(), 7.0f);
    w.run(2.0f);
    EXPECT_NEAR(w.cameraZ(), BaseWorld::spacing, 1e-3f);
}

TEST(StagePartsTest, BuyingWithExactlyThePriceOpensTheChoiceOnLookOneWithAPunch) {
    BaseWorld w({3});
    w.stage(0).isStageUnLocked = true;
    w.base->loadStages();
    StageParts& part = w.part(0, 0);
    w.ledger->playerDiamonds = BigValue(9);
    w.tick();
    EXPECT_FALSE(part.unlockButton->interactable());
    // The direct call goes past the disabled button, so the refusal comes from the handler's own
    // check.
    part.clicked_unlockeButton();
    EXPECT_FALSE(part.isUnlocked) << "9 diamonds do not buy a part of 10";

    w.ledger->playerDiamonds = BigValue(10);
    w.tick();
    EXPECT_TRUE(part.unlockButton->interactable());
    // Clicks the button this time, which also tests that it is connected to the handler.
    part.unlockButton->click();
    EXPECT_TRUE(part.isUnlocked);
    EXPECT_EQ(w.ledger->playerDiamonds, BigValue(0));
    EXPECT_TRUE(part.isActive);
    EXPECT_TRUE(BaseWorld::shown(part.uiParts[0]));
    EXPECT_EQ(w.models(0, 0), "100");
    EXPECT_FALSE(BaseWorld::shown(part.unlockButton));
    // An open choice swaps the screens: the look canvas is on, while the back button panel and the
    // base's own UI are hidden until the confirm.
    EXPECT_TRUE(w.base->base3DCanvas->enabled());
    EXPECT_FALSE(w.base->backButtonPanel->activeSelf());
    EXPECT_FALSE(w.base->UI_2D_Parent->gameObject().activeSelf());

    // 0.1 s falls within the punch. After 0.4 s in all it is over, and the scale has to be exactly
    // 1 again, with nothing left over.
    w.run(0.1f);
    EXPECT_NE(part.Parts[0]->localScale(), glm::vec3(1.0f)) << "the scale punch is playing";
    w.run(0.3f);
    EXPECT_EQ(part.Parts[0]->localScale(), glm::vec3(1.0f));
}

TEST(StagePartsTest, LookButtonsReachOnlyTheOpenPartAndConfirmPlacesIt) {
    BaseWorld w({3});
    w.stage(0).isStageUnLocked = true;
    w.part(0, 0).isUnlocked = true;
    // A part already placed in look 1, which must keep it through all the clicks that follow.
    w.part(0, 0).currentSelectPart = 1;
    w.base->loadStages();
    EXPECT_EQ(w.models(0, 0), "010");

    w.base->UI_3D_Buttons_2->click(); // no choice is open
    EXPECT_EQ(w.models(0, 0), "010");
    EXPECT_EQ(w.part(0, 0).currentSelectPart, 1);

    w.ledger->playerDiamonds = BigValue(100);
    // Costs 20 of the 100 diamonds and makes part 1 the open one, so the next look click goes to
    // it alone.
    w.part(0, 1).clicked_unlockeButton();
    w.base->UI_3D_Buttons_2->click();
    EXPECT_EQ(w.models(0, 1), "001");
    EXPECT_EQ(w.models(0, 0), "010") << "the placed part ignores the look buttons";
    EXPECT_EQ(w.part(0, 0).currentSelectPart, 1);

    w.base->UI_selectButton->click();
    EXPECT_EQ(w.part(0, 1).currentSelectPart, 2);
    EXPECT_FALSE(w.part(0, 1).isActive);
    EXPECT_FALSE(BaseWorld::shown(w.part(0, 1).uiParts[0]));
    EXPECT_FALSE(w.base->base3DCanvas->enabled());
    EXPECT_TRUE(w.base->backButtonPanel->activeSelf());
    // The bought part's button gets its own alpha and loses its price tag; a click on such a
    // button can open the choice again, as a later test shows.
    EXPECT_FLOAT_EQ(w.part(0, 1).unlockButtonImage->color().a, StageParts::boughtButtonAlpha);
    EXPECT_FALSE(w.part(0, 1).buttonToHide[0]->activeSelf());
    // Only the next unbought part is offered.
    EXPECT_TRUE(BaseWorld::shown(w.part(0, 2).unlockButton));
    EXPECT_EQ(w.stage(0).percCompleteText->text(), "66 %");
}

TEST(StagePartsTest, AfterAnyConfirmOnlyTheFirstUnboughtPartShowsItsButton) {
    BaseWorld w({3});
    w.stage(0).isStageUnLocked = true;
    w.part(0, 0).isUnlocked = true;
    w.base->loadStages();
    // Shows all three buttons by hand, so that the confirm has to put the wrong state right.
    for (int p = 0; p < 3; ++p) w.part(0, p).unlockButton->gameObject().setActive(true);
    // No choice is open here, yet the confirm still works out anew which button is offered.
    w.base->UI_selectButton->click();
    EXPECT_TRUE(BaseWorld::shown(w.part(0, 1).unlockButton));
    EXPECT_FALSE(BaseWorld::shown(w.part(0, 2).unlockButton));
    EXPECT_EQ(w.models(0, 0), "100");
}

TEST(StagePartsTest, ABoughtPartsInvisibleButtonReopensItsChoiceWithoutAPunch) {
    // Not woken yet, so the part wakes with look 2 already chosen, as it would after a restore.
    BaseWorld w({2}, false);
    w.stage(0).isStageUnLocked = true;
    w.part(0, 0).isUnlocked = true;
    w.part(0, 0).currentSelectPart = 2;
    w.wake();
    w.base->loadStages();
    StageParts& part = w.part(0, 0);
    part.unlockButton->gameObject().setActive(true); // as the scene leaves it
    part.unlockButton->click();
    EXPECT_TRUE(part.isActive);
    EXPECT_EQ(w.models(0, 0), "001");
    EXPECT_FALSE(BaseWorld::shown(part.unlockButton));
    EXPECT_TRUE(w.base->base3DCanvas->enabled());
    // One frame later the scale is still exactly 1, so reopening has started no punch, unlike a
    // purchase.
    w.tick();
    EXPECT_EQ(part.Parts[2]->localScale(), glm::vec3(1.0f));
    // Changes the look from 2 to 0, and the confirm replaces the earlier choice with it.
    w.base->UI_3D_Buttons_0->click();
    w.base->UI_selectButton->click();
    EXPECT_EQ(part.currentSelectPart, 0);
}

TEST(StagePartsTest, ALookOutsideTheThreeShowsNoModel) {
    BaseWorld w({1});
    w.stage(0).isStageUnLocked = true;
    w.part(0, 0).isUnlocked = true;
    // Looks run from 0 to 2, so 3 is the first one past the end. A bad look that comes from a
    // record ends as look 0 instead, as the test of damaged records shows.
    w.part(0, 0).currentSelectPart = 3;
    w.base->loadStages();
    EXPECT_EQ(w.models(0, 0), "000");
}

TEST(BaseRecordsTest, ChosenLooksAndFlagsSurviveARestart) {
    std::vector<nlohmann::json> stages, parts;
    {
        BaseWorld w({2, 1});
        // Exactly enough: 100 coins for stage 0, and 30 diamonds for its parts at 10 and 20.
        w.ledger->playerCoins = BigValue(100);
        w.ledger->playerDiamonds = BigValue(30);
        w.stage(0).clicked_unlockeButton();
        w.part(0, 0).clicked_unlockeButton();
        w.base->UI_3D_Buttons_2->click();
        w.base->UI_selectButton->click();
        // Confirmed without a click on a look button, so this part keeps look 0 and must come back
        // as "100".
        w.part(0, 1).clicked_unlockeButton();
        w.base->UI_selectButton->click();
        // Only JSON passes from the first world to the second; the objects themselves end with
        // this block.
        for (Stage* s : w.stages) stages.push_back(s->CaptureState()->toJson());
        for (int p = 0; p < 2; ++p) parts.push_back(w.part(0, p).CaptureState()->toJson());
    }
    EXPECT_EQ(stages[0], nlohmann::json::parse(R"({"$type": "Stage.SaveData", "isStageUnLocked_s": true, "isStageComplete_s": true})"));
    EXPECT_EQ(parts[0], nlohmann::json::parse(R"({"$type": "StageParts.SaveData", "isUnlocked_s": true, "currentSelectPart_s": 2})"));

    BaseWorld w({2, 1}, false);
    // Records go in before wake(), so that the components start from the restored flags.
    for (int s = 0; s < 2; ++s) ASSERT_TRUE(w.stage(s).RestoreState(*SaveRecordTypes::decode(stages[s]).record));
    for (int p = 0; p < 2; ++p) ASSERT_TRUE(w.part(0, p).RestoreState(*SaveRecordTypes::decode(parts[p]).record));
    w.wake();
    w.base->loadStages();
    EXPECT_EQ(w.models(0, 0), "001");
    EXPECT_EQ(w.models(0, 1), "100");
    // Stage 0 came back complete, so the next one to buy is stage 1.
    EXPECT_EQ(w.base->stageToUnlock, 1);
    EXPECT_TRUE(w.stage(0).realLand->activeSelf());
}

TEST(BaseRecordsTest, DamagedRecordsAreRefusedOrSettledIntoAConsistentBase) {
    // A number in place of a bool, a missing field, and a fraction in place of a whole number:
    // decode() refuses each of them and gives a reason.
    for (const char* bad : {R"({"$type": "Stage.SaveData", "isStageUnLocked_s": 1, "isStageComplete_s": false})",
                            R"({"$type": "Stage.SaveData", "isStageComplete_s": true})",
                            R"({"$type": "StageParts.SaveData", "isUnlocked_s": true, "currentSelectPart_s": 1.5})"}) {
        SaveRecordTypes::Decoded d = SaveRecordTypes::decode(nlohmann::json::parse(bad));
        EXPECT_EQ(d.status, SaveRecordTypes::Status::Bad) << bad;
        EXPECT_FALSE(d.problem.empty());
    }

    BaseWorld w({2, 2}, false);
    // Expects the record to decode and to be accepted: the values below have the right types and
    // only fail to fit together.
    auto restore = [](ISaveable& target, const char* json) {
        ASSERT_TRUE(target.RestoreState(*SaveRecordTypes::decode(nlohmann::json::parse(json)).record));
    };
    // Capturing spans both the restoring and the waking, so a warning is caught whichever of them
    // prints it.
    testing::internal::CaptureStderr();
    // Island 1: complete but locked, with one part unbought; island 2: a part in look 7.
    restore(w.stage(0), R"({"$type": "Stage.SaveData", "isStageUnLocked_s": false, "isStageComplete_s": true})");
    restore(w.part(0, 0), R"({"$type": "StageParts.SaveData", "isUnlocked_s": true, "currentSelectPart_s": 1})");
    restore(w.stage(1), R"({"$type": "Stage.SaveData", "isStageUnLocked_s": true, "isStageComplete_s": false})");
    restore(w.part(1, 0), R"({"$type": "StageParts.SaveData", "isUnlocked_s": true, "currentSelectPart_s": 7})");
    w.wake();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("island 1 was saved as locked but complete"), std::string::npos) << log;
    EXPECT_NE(log.find("look 7"), std::string::npos) << log;

    // The contradiction is settled in favour of unlocked, and completeness is then judged by the
    // parts: one of two is bought, so the stage is open but unfinished.
    EXPECT_TRUE(w.stage(0).isStageUnLocked);
    EXPECT_FALSE(w.stage(0).isStageComplete) << "its second part is not bought";
    EXPECT_EQ(w.base->stageToUnlock, 0);
    w.base->loadStages();
    EXPECT_EQ(w.models(0, 0), "010");
    // Look 7 does not exist, and the part falls back to look 0 instead of showing nothing.
    EXPECT_EQ(w.models(1, 0), "100");
    EXPECT_TRUE(BaseWorld::shown(w.part(0, 1).unlockButton));
}

TEST(CameraSnapTest, AFingerDownTakesTheCameraFromASnapUnderWay) {
    BaseWorld w({1, 1});
    w.snap->snapToStage(1);
    w.run(0.2f);
    w.snap->touchedDown(true);
    // Read right after the touch, with no frame between. Half a second later the camera must still
    // be at this very place, so the touch ends the snap and does not merely delay it.
    const float held = w.cameraZ();
    EXPECT_GT(held, 0.0f);
    w.run(0.5f);
    EXPECT_FLOAT_EQ(w.cameraZ(), held);
}
