#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

// The castle of level 49 cleared in one frame throws chips for hundreds of pieces at once: the
// pool hands the oldest ones out again and never holds more than its cap.
TEST(PieceFxRunTest, TheChipPoolNeverExceedsItsCapOnACastleClearedInOneFrame) {
    auto dir = freshDataDir("chips");
    std::ofstream(dir / "prefs.json") << R"({"currentLevel": {"type": "int", "value": 49},
                                             "levelPathNumber": {"type": "int", "value": 49}})";
    const std::string cleared = (dir / "cleared.json").string(), later = (dir / "later.json").string();
    std::string script = "wait 1.5\nclick StartButton\nwait 0.1\nclear-figure\nwait 0.016\ndump " + cleared +
                         "\nwait 0.3\ndump " + later + "\nquit\n";
    GameRun run = runGame("--headless --fixed-dt 0.0166667 --log-level warning --data-dir " + dir.string() + " --script " +
                          writeScript(dir, script).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& file : {cleared, later}) {
        std::ifstream in(file);
        nlohmann::json dump = nlohmann::json::parse(in);
        const nlohmann::json& fx = dump["PieceFx"];
        ASSERT_GT(fx["chipCap"].get<int>(), 0);
        EXPECT_GT(fx["chipsSpawned"].get<int>(), 0) << file;
        EXPECT_LE(fx["chipsSpawned"].get<int>(), fx["chipCap"].get<int>()) << file;
        EXPECT_LE(fx["chipsFlying"].get<int>(), fx["chipCap"].get<int>()) << file;
        EXPECT_GT(dump["PieceManager"]["TotalPieces"].get<int>(), fx["chipCap"].get<int>()) << "a castle bigger than the cap";
    }
    std::filesystem::remove_all(dir);
}
