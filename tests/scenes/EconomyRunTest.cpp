#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "scenes/SceneValues.h"
#include "support/RunGame.h"

namespace {
double amount(const nlohmann::json& a) { return a["mantissa"].get<double>() * std::pow(10.0, a["exponent"].get<double>()); }
} // namespace

// A whole session from an empty data folder, as a player would have it: start, earn, buy each
// upgrade and a boost, leave for an hour, come back and claim what was earned meanwhile.
TEST(EconomyRunTest, ASessionIsSavedWithEveryPurchaseAndTheOfflineEarnings) {
    auto dir = freshDataDir("economy");
    auto script = writeScript(dir, R"(wait 1.5
click StartButton
give coins 100000
wait 0.1
click BallAmountButton
click SpeedButton
click SizeButton
click DamageButton
give diamonds 50
click BoostsButton
click Canvas/BoostsPanel/Panel/ProfitBoost/BuyButton
focus lost
clock +3600
focus gained
wait 0.5
click ClaimButton
wait 0.5
quit
)");
    GameRun play = runGame("--headless --seed 7 --data-dir " + dir.string() + " --script " + script.string());
    ASSERT_EQ(play.exitCode, 0) << play.output;

    GameRun dump = runGame("--dump-save --log-level off --data-dir " + dir.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    nlohmann::json save = nlohmann::json::parse(dump.output);
    const nlohmann::json& ledger = save["managers-3f1c9a52"]["UpgradeCalculate"];
    EXPECT_EQ(ledger["$type"], "UpgradeCalculate.SaveData");
    for (const char* level : {"Level_ballAmount_s", "Level_ballSpeed_s", "Level_ballSize_s", "Level_ballDamage_s",
                              "Level_Multiplier_s"})
        EXPECT_EQ(ledger[level], 2) << level;
    EXPECT_EQ(ledger["Level_Offline_s"], 1);
    EXPECT_EQ(ledger["Level_DiamondChance_s"], 1);
    // Earned: 100,000 given + 60 minutes at level 1's offline pay under the profit multiplier of
    // level 2 (1.2 in single precision) + whatever the balls made on the bumpers meanwhile. Spent:
    // 10 + 99 + 121 + 99 on the upgrades, from the 100 a new game starts with.
    const double earned = amount(ledger["totalCoinsEarned_s"]);
    const double offline = 60.0 * SceneValues::offlineBasePerMin * 1.2000000476837158;
    EXPECT_GE(earned, 100000 + offline - 1e-6);
    EXPECT_LT(earned, 100000 + offline + 1000); // a few seconds of bumper hits
    EXPECT_NEAR(amount(ledger["playerCoins_s"]), earned + 100 - 329, 1e-6);
    EXPECT_EQ(amount(ledger["playerDiamonds_s"]), 5 + 50 - 1); // the first profit level costs one diamond
    std::filesystem::remove_all(dir);
}
