/*
 * Follows the reward for time spent away, from storing the exit time, through working out the pay
 * on return, to the claim that credits coins. The fixture builds a fresh scene with the component,
 * its panel, label and claim button, and moves a controllable local clock between losing and
 * regaining focus. Time and preferences live outside the component, so the order of preparing,
 * starting and advancing decides what each test sees.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "economy/IRewardEffects.h"
#include "economy/LedgerScene.h"
#include "economy/OfflineRewards.h"
#include "platform/core/LocalClock.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// Records the coin bundles a claim starts.
class FakeEffects : public Component, public IRewardEffects {
public:
    std::vector<glm::vec3> bundles;
    void FX_spawnBudleNotes(glm::vec3 spawnPoint, bool isRectPoint) override {
        // The claim must mark its spawn point as a rect point, since it comes from a button in the
        // interface.
        EXPECT_TRUE(isRectPoint);
        bundles.push_back(spawnPoint);
    }
    void FX_spawnBudleDiamonds(glm::vec3, bool) override { ADD_FAILURE() << "an offline claim pays coins"; }
};

class OfflineRewardsTest : public ::testing::Test {
protected:
    // The clock offset is static and outlives the fixture, so it is taken back for the next test.
    void TearDown() override { LocalClock::reset(); }

    // A fresh game scene with the offline component; `before` runs on the ledger and the
    // preferences before anything starts.
    void build(const std::function<void(UpgradeCalculate&)>& before = {}, bool dontShow = false) {
        scene.reset(); // one engine at a time
        scene = std::make_unique<LedgerScene>();
        if (before) before(*scene->ledger);
        Scene& s = scene->engine->activeScene();
        panel = &s.createObject("ClaimPanel");
        label = s.createObject("Earned").addComponent<Label>();
        GameObject& button = s.createObject("ClaimButton");
        button.transform().setPosition({540, 300, 0});
        rewards = scene->add<OfflineRewards>("Offline", [&](OfflineRewards& o) {
            o.buttonT = &button.transform();
            o.claimRewardPanel = panel;
            o.upgradeCalculate = scene->ledger;
            o.earnedText = label;
            o.dontShowReward = dontShow;
        });
        // The component's start runs in this frame, including the pay for an exit time that was
        // stored beforehand.
        scene->frame();
    }
    // Leaves, lets `seconds` pass on the local clock, comes back.
    void away(std::int64_t seconds) {
        // Losing focus stores the exit time, so it must come before the clock moves; regaining
        // focus works out the difference.
        scene->engine->sendFocus(false);
        LocalClock::advance(std::chrono::seconds(seconds));
        scene->engine->sendFocus(true);
    }

    std::unique_ptr<LedgerScene> scene;
    GameObject* panel = nullptr;
    Label* label = nullptr;
    OfflineRewards* rewards = nullptr;
};
} // namespace

TEST_F(OfflineRewardsTest, FirstRunHidesThePanelAndPaysNothing) {
    build();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(rewards->offlineEarned, BigValue(0));
}

TEST_F(OfflineRewardsTest, AbsencesPayFromOneMinuteOnWithTheOfflineMultiplier) {
    struct Case {
        std::int64_t seconds;
        int offlineLevel;
        double earned; // 0: nothing is worked out and the panel stays hidden
        const char* shown;
    };
    // Pay is 1000 a minute times the offline multiplier. The last row is 90.5 minutes × 1000 × 1.4
    // in single precision, just under 126700; the text cuts decimals, so it shows 126.6k and not
    // 126.7k.
    const std::vector<Case> cases{
        {59, 1, 0, ""},
        {-3600, 1, 0, ""}, // a clock set back
        {60, 1, 1000, "$1k"},
        {60 * 60, 1, 60000, "$60k"},
        {90 * 60 + 30, 2, 126699.99784231186, "$126.6k"},
    };
    for (const Case& c : cases) {
        build([&](UpgradeCalculate& l) { l.Level_Offline = c.offlineLevel; });
        away(c.seconds);
        EXPECT_DOUBLE_EQ(rewards->offlineEarned.ToDouble(), c.earned) << c.seconds;
        EXPECT_EQ(label->text(), c.shown) << c.seconds;
        EXPECT_EQ(panel->activeSelf(), c.earned != 0) << c.seconds;
        // Advances add up, so the clock is put back before the next case.
        LocalClock::reset();
    }
}

TEST_F(OfflineRewardsTest, ClaimingCreditsThroughTheProfitMultiplierAndStartsTheCoinBundle) {
    build([](UpgradeCalculate& l) { l.Level_Multiplier = 2; });
    auto* effects = scene->add<FakeEffects>("Effects", [](FakeEffects&) {});
    // Assigned after the start, so the component must look at this field when the claim happens.
    rewards->poolManager = effects;
    away(60 * 60);
    ASSERT_TRUE(panel->activeSelf());
    rewards->claimReward();
    // The offline level is still 1, so the hour earns 60000; the profit multiplier is applied
    // once, at the claim.
    const BigValue credited = BigValue(60000) * BigValue(1.2f);
    EXPECT_EQ(scene->ledger->playerCoins, credited);
    EXPECT_EQ(scene->ledger->totalCoinsEarned, credited);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_EQ(effects->bundles.size(), 1u);
    // The bundle starts at the claim button's position as set in build.
    EXPECT_EQ(effects->bundles[0], glm::vec3(540, 300, 0));
    EXPECT_EQ(rewards->offlineEarned, BigValue(60000)); // kept until the next working-out
}

TEST_F(OfflineRewardsTest, EachReturnPaysOnlyTheLatestAbsence) {
    build();
    away(10 * 60);
    away(3 * 60);
    // 3 minutes × 1000 gives 3000. A sum of both absences would be 13000, so the unclaimed first
    // amount is replaced.
    EXPECT_EQ(rewards->offlineEarned, BigValue(3000));
    EXPECT_EQ(label->text(), "$3k");
}

TEST_F(OfflineRewardsTest, StartWorksOutTheAbsenceSinceTheLastExitAndQuitStoresTheExit) {
    build([](UpgradeCalculate&) {
        // Written before the component exists, so its very first start finds an exit five minutes
        // ago and pays 5 × 1000.
        Prefs::setString(OfflineRewards::lastLoginS, std::to_string(LocalClock::localSeconds() - 5 * 60));
    });
    EXPECT_EQ(rewards->offlineEarned, BigValue(5000));
    EXPECT_TRUE(panel->activeSelf());

    LocalClock::advance(std::chrono::minutes(2));
    scene->engine->sendQuit();
    EXPECT_EQ(Prefs::getString(OfflineRewards::lastLoginS), std::to_string(LocalClock::localSeconds()));
}

TEST_F(OfflineRewardsTest, DontShowRewardLeavesEverythingAsItIs) {
    build({}, true);
    // The flag also skips the hiding that otherwise happens at start, so the panel keeps the
    // active state it was created with.
    EXPECT_TRUE(panel->activeSelf()); // not even hidden at the first start
    away(60 * 60);
    EXPECT_EQ(rewards->offlineEarned, BigValue(0));
    EXPECT_EQ(label->text(), "");
}

TEST_F(OfflineRewardsTest, AStoredTimeThatDoesNotParsePaysNothingAndIsReplacedAtTheNextExit) {
    // Two of the texts begin with valid digits, so parsing must reject a number with anything left
    // over instead of reading 12 or 1.
    for (const char* stored : {"23/06/2024 14:05:09", "", "12abc", "1e9"}) {
        build();
        // Set after build, whose start would otherwise consume it, and followed by a return
        // without an exit, which would overwrite it.
        Prefs::setString(OfflineRewards::lastLoginS, stored);
        // Standard error is captured only around the return, so the message found below must come
        // from that step.
        testing::internal::CaptureStderr();
        scene->engine->sendFocus(true);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rewards->offlineEarned, BigValue(0)) << stored;
        EXPECT_NE(log.find("Last_Login"), std::string::npos) << log;
        EXPECT_FALSE(panel->activeSelf()) << stored;

        // The next exit overwrites the bad text, so the fault does not last beyond one return.
        scene->engine->sendFocus(false);
        EXPECT_EQ(Prefs::getString(OfflineRewards::lastLoginS), std::to_string(LocalClock::localSeconds())) << stored;
    }
}
