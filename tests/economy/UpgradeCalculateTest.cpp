/*
 * Covers the ledger that holds balances, upgrade levels and the multipliers derived from them. The
 * static cost curve is compared with a table of known results, then live scenes check gains,
 * on-screen counters, saving and restoring, and the rule that one ledger survives. Levels are the
 * source and multipliers follow from them, so a test that sets a level has to trigger a recompute,
 * by a frame or an update call, before it relies on the multiplier.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/CoinStats.h"
#include "economy/ExtensionMethods.h"
#include "economy/UI_DiamondStats.h"
#include "economy/UpgradeCalculate.h"
#include "economy/LedgerScene.h"
#include "platform/ui/Label.h"

using platform::Label;

namespace {
// One parameter set of the shared curve with its expected results; the use text serves only to
// name the row in a failure message.
struct CurveUse {
    const char* use;
    float addition, power, division;
    std::vector<int> expected; // at levels 1, 2, 3, 4, 5, 10, 20
};
// Must stay in step with the expected lists below, which are read by the same index.
const std::vector<int> kLevels{1, 2, 3, 4, 5, 10, 20};
// These numbers pin game balance: a change in rounding or in the number type that moves a price by
// even 1 shows up here.
const std::vector<CurveUse> kUses{
    {"ball-amount price", 27, 11, 7, {10, 24, 43, 70, 109, 705, 22018}},
    {"ball-speed and ball-damage price, cube hit points", 300, 7, 7, {99, 230, 404, 633, 935, 4684, 80014}},
    {"ball-size price", 400, 10, 12, {121, 268, 447, 663, 926, 3342, 26062}},
    {"damage shown as the next value", 30, 6, 7, {10, 23, 40, 61, 89, 409, 5570}},
    {"ball damage per hit", 200, 7, 7, {66, 154, 270, 422, 624, 3127, 53360}},
    {"money per hit", 5, 5, 7, {2, 4, 7, 11, 16, 67, 648}},
    {"diamond boost price", 3, 3, 7, {1, 2, 4, 6, 9, 32, 164}},
    {"reward of most missions", 15, 1, 50, {4, 8, 13, 18, 22, 51, 128}},
    {"target of the egg mission", 4000, 2, 10, {1072, 2221, 3453, 4773, 6188, 14946, 44849}},
    {"reward of the play-time mission", 50, 2, 100, {13, 26, 39, 53, 67, 142, 319}},
};
} // namespace

TEST(UpgradeCalculateTest, CostCurveGivesTheTableForEveryUse) {
    for (const CurveUse& u : kUses) {
        for (std::size_t i = 0; i < kLevels.size(); ++i) {
            const int level = kLevels[i];
            EXPECT_EQ(UpgradeCalculate::calculateRequiredXp_big(level, u.addition, u.power, u.division, 0), BigValue(u.expected[i]))
                << u.use << " at level " << level;
            // The float version must hit the same whole numbers exactly. The largest, 80014, is
            // far below 2^24, so a float can hold them without loss.
            EXPECT_EQ(UpgradeCalculate::calculateRequiredXp(level, u.addition, u.power, u.division, 0),
                      static_cast<float>(u.expected[i]))
                << u.use << " (float twin) at level " << level;
        }
        // No rounds below level 1, whatever the multipliers.
        EXPECT_EQ(UpgradeCalculate::calculateRequiredXp_big(0, u.addition, u.power, u.division, 0), BigValue(0)) << u.use;
        EXPECT_EQ(UpgradeCalculate::calculateRequiredXp_big(-3, u.addition, u.power, u.division, 0), BigValue(0)) << u.use;
    }
    // The starting value is added before the last round, ties to even: 230 + 0.5 stays 230.
    EXPECT_EQ(UpgradeCalculate::calculateRequiredXp_big(2, 300, 7, 7, 0.5f), BigValue(230));
    // 230 + 1.5 is 231.5, and the even neighbour is 232. Together with the line above, this rules
    // out both cutting and rounding halves always down.
    EXPECT_EQ(UpgradeCalculate::calculateRequiredXp_big(2, 300, 7, 7, 1.5f), BigValue(232));
}

TEST(UpgradeCalculateTest, MultipliersAreTheSinglePrecisionValuesAndRepairLowLevels) {
    struct Case {
        int level;
        double profit, offline;
        int repairedLevel;
    };
    // Level 1 gives no bonus. From level 2 on, profit follows 1 + level / 10 and offline 1 + level
    // / 5, so level 5 gives 1.5 and 2.0. The long decimals are the nearest floats to 1.2, 1.3, 1.4
    // and 1.6.
    const std::vector<Case> cases{
        {-2, 1.0, 1.0, 1},
        {0, 1.0, 1.0, 1},
        {1, 1.0, 1.0, 1},
        {2, 1.2000000476837158, 1.399999976158142, 2},
        {3, 1.2999999523162842, 1.6000000238418579, 3},
        {5, 1.5, 2.0, 5},
        {10, 2.0, 3.0, 10},
    };
    for (const Case& c : cases) {
        LedgerScene scene;
        UpgradeCalculate& ledger = *scene.ledger;
        // All three levels start at the same value, so the repair of levels below 1 is checked for
        // each of them.
        ledger.Level_Multiplier = ledger.Level_Offline = ledger.Level_DiamondChance = c.level;
        // Widening to double keeps the float's exact value; a multiplier computed in double
        // precision would give 1.2 and fail.
        EXPECT_EQ(static_cast<double>(ledger.updateMultiplier()), c.profit) << c.level;
        EXPECT_EQ(static_cast<double>(ledger.MultiplierValue), c.profit) << c.level;
        EXPECT_EQ(static_cast<double>(ledger.updateOfflineMultiplier()), c.offline) << c.level;
        EXPECT_EQ(ledger.updateDiamondChance(), c.repairedLevel) << c.level;
        EXPECT_EQ(ledger.DiamondChance, c.repairedLevel);
        EXPECT_EQ(ledger.Level_Multiplier, c.repairedLevel);
        EXPECT_EQ(ledger.Level_Offline, c.repairedLevel);
        EXPECT_EQ(ledger.Level_DiamondChance, c.repairedLevel);
    }
}

TEST(UpgradeCalculateTest, AddCoinsAtProfitLevelTwoCreditsTheFloatMultiplierToBalanceAndTotal) {
    LedgerScene scene;
    scene.ledger->Level_Multiplier = 2;
    auto* counter = scene.add<CoinStats>("Coins", [&](CoinStats& c) {
        c.upgradeCalculate = scene.ledger;
        c.coinsText = scene.engine->activeScene().createObject("CoinsText").addComponent<Label>();
    });
    scene.frame(); // start: getStatValues

    scene.ledger->addCoins(BigValue(100));
    // Built from the widened float, not from 1.2, because the two differ from the eighth decimal
    // on and the comparison is exact.
    const BigValue expected = BigValue(100) * BigValue(1.2000000476837158);
    EXPECT_EQ(scene.ledger->playerCoins, expected);
    EXPECT_EQ(scene.ledger->totalCoinsEarned, expected);
    EXPECT_DOUBLE_EQ(scene.ledger->playerCoins.ToDouble(), 120.00000476837158);
    scene.frame();
    // The tiny excess over 120 makes the amount a fraction, so the text carries a decimal instead
    // of reading "$120".
    EXPECT_EQ(counter->coinsText->text(), "$120.0");

    // Spending lowers the balance, never the lifetime total.
    scene.ledger->playerCoins -= BigValue(50);
    scene.ledger->addCoins(BigValue(10));
    EXPECT_EQ(scene.ledger->totalCoinsEarned, expected + BigValue(10) * BigValue(1.2000000476837158));
}

TEST(UpgradeCalculateTest, CountersShowTheBalancesOfTheSameFrame) {
    LedgerScene scene;
    Label* coins = nullptr;
    Label* diamonds = nullptr;
    scene.add<CoinStats>("Coins", [&](CoinStats& c) {
        c.upgradeCalculate = scene.ledger;
        // The setup callback runs during add, so the outer pointer is set before the first frame
        // reads the counter.
        c.coinsText = coins = scene.engine->activeScene().createObject("CoinsText").addComponent<Label>();
    });
    scene.add<UI_DiamondStats>("Diamonds", [&](UI_DiamondStats& c) {
        c.upgradeCalculate = scene.ledger;
        c.diamondText = diamonds = scene.engine->activeScene().createObject("DiamondText").addComponent<Label>();
    });
    scene.frame();
    EXPECT_EQ(coins->text(), "$0");
    EXPECT_EQ(diamonds->text(), "0");
    // The fields are written without raising any event, so the counters must read the ledger
    // afresh in the next frame.
    scene.ledger->playerCoins = BigValue(12345);
    scene.ledger->playerDiamonds = BigValue(1.5e20);
    scene.frame();
    EXPECT_EQ(coins->text(), "$12.3k");
    // 1.5 × 10^20 is 150 × 10^18, the step named "ab"; diamonds use the form without a dollar
    // sign.
    EXPECT_EQ(diamonds->text(), "150ab");
}

TEST(UpgradeCalculateTest, RestoreCopiesEveryFieldRecomputesAndRaisesTheEvent) {
    LedgerScene source;
    UpgradeCalculate& a = *source.ledger;
    // The values differ from field to field, so two fields swapped on the way in or out cannot
    // pass unnoticed.
    a.playerCoins = BigValue::FromParts(4.5, 300);
    a.playerDiamonds = BigValue(77);
    a.totalCoinsEarned = BigValue::FromParts(9.25, 301);
    a.Level_Multiplier = 3;
    a.Level_Offline = 2;
    a.Level_DiamondChance = 4;
    a.Level_ballAmount = 5;
    a.Level_ballSize = 6;
    a.Level_ballSpeed = 7;
    a.Level_ballDamage = 8;
    a.hasPlayedTimes = 9;
    std::unique_ptr<SaveRecord> record = a.CaptureState();
    EXPECT_EQ(record->typeName(), "UpgradeCalculate.SaveData");

    LedgerScene target;
    UpgradeCalculate& b = *target.ledger;
    int raised = 0;
    // Subscribed before the restore, since the event is raised during that call.
    b.updatedStats_event.add(target.ledger, [&] { ++raised; });
    ASSERT_TRUE(b.RestoreState(*record));
    EXPECT_EQ(b.playerCoins, a.playerCoins);
    EXPECT_EQ(b.playerDiamonds, a.playerDiamonds);
    EXPECT_EQ(b.totalCoinsEarned, a.totalCoinsEarned);
    EXPECT_EQ((std::vector<int>{b.Level_Multiplier, b.Level_Offline, b.Level_DiamondChance, b.Level_ballAmount,
                                b.Level_ballSize, b.Level_ballSpeed, b.Level_ballDamage, b.hasPlayedTimes}),
              (std::vector<int>{3, 2, 4, 5, 6, 7, 8, 9}));
    // Only levels were set on the source, and it never recomputed. The 1.3 must therefore come
    // from the restored level 3.
    EXPECT_EQ(static_cast<double>(b.MultiplierValue), 1.2999999523162842);
    EXPECT_EQ(b.DiamondChance, 4);
    // Exactly one event: listeners should see the finished state once, not a series of
    // half-restored ones.
    EXPECT_EQ(raised, 1);
}

TEST(UpgradeCalculateTest, ASecondLedgerRemovesItselfAndResetLevelsOnlyTouchesTheBallLevels) {
    LedgerScene scene;
    auto* second = scene.add<UpgradeCalculate>("Second", [](UpgradeCalculate&) {});
    // The tracked reference reads as empty once the component is gone, where a plain pointer would
    // be left dangling.
    platform::Ref<UpgradeCalculate> secondRef = second;
    // The check waits for a frame, by the end of which the surplus ledger must be gone.
    scene.frame();
    EXPECT_FALSE(secondRef);
    // The first ledger keeps the shared instance; the newcomer must neither take it over nor clear
    // it on its way out.
    EXPECT_EQ(UpgradeCalculate::Instance.get(), scene.ledger);

    UpgradeCalculate& l = *scene.ledger;
    l.Level_ballAmount = l.Level_ballSize = l.Level_ballSpeed = l.Level_ballDamage = 6;
    // A boost level bought with diamonds, set away from 1 so that an overly broad reset would
    // show.
    l.Level_Multiplier = 4;
    l.resetLevels();
    EXPECT_EQ((std::vector<int>{l.Level_ballAmount, l.Level_ballSize, l.Level_ballSpeed, l.Level_ballDamage, l.Level_Multiplier}),
              (std::vector<int>{1, 1, 1, 1, 4}));
}
