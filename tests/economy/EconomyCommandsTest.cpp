/*
 * Drives the give command with lists of words and reads its effect from the ledger. Coins pass
 * through the ledger's gain path and pick up the profit multiplier, while diamonds are added as
 * they are. A refused command returns false with a reason and leaves the coins alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/EconomyCommands.h"
#include "economy/LedgerScene.h"

TEST(EconomyCommandsTest, GiveCreditsCoinsThroughTheCoinGainAndDiamondsDirectly) {
    LedgerScene scene;
    scene.ledger->Level_Multiplier = 2;
    // The first frame turns level 2 into the multiplier 1.2f.
    scene.frame();
    std::string error;
    ASSERT_TRUE(EconomyCommands::give({"coins", "1e30"}, error)) << error;
    EXPECT_EQ(scene.ledger->playerCoins, BigValue::FromParts(1, 30) * BigValue(1.2f));
    EXPECT_EQ(scene.ledger->totalCoinsEarned, scene.ledger->playerCoins);

    // 2.5E+400 exceeds the double range, so the text cannot be parsed through a plain double.
    ASSERT_TRUE(EconomyCommands::give({"diamonds", "2.5E+400"}, error)) << error;
    ASSERT_TRUE(EconomyCommands::give({"diamonds", "12"}, error)) << error;
    EXPECT_EQ(scene.ledger->playerDiamonds, BigValue::FromParts(2.5, 400)); // 12 is lost next to 10^400
    ASSERT_TRUE(EconomyCommands::give({"coins", "0.5"}, error)) << error;
}

TEST(EconomyCommandsTest, GiveRefusesBadCommandsAndAMissingLedger) {
    const std::vector<std::vector<std::string>> bad{
        {}, {"coins"}, {"gold", "5"}, {"coins", "abc"}, {"coins", "-5"}, {"coins", "1e"},
        {"coins", "e5"}, {"coins", "inf"}, {"coins", "nan"}, {"coins", "5 "}, {"coins", "1", "2"},
    };
    {
        LedgerScene scene;
        for (const auto& args : bad) {
            std::string error;
            EXPECT_FALSE(EconomyCommands::give(args, error)) << (args.empty() ? "" : args.back());
            EXPECT_FALSE(error.empty());
        }
        EXPECT_EQ(scene.ledger->playerCoins, BigValue(0));
    }
    // The scene ended with the block above, and its ledger with it.
    std::string error;
    EXPECT_FALSE(EconomyCommands::give({"coins", "5"}, error));
    EXPECT_NE(error.find("no ledger"), std::string::npos) << error;
}
