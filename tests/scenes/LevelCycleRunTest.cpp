/*
 * Plays the whole game headless from a script and judges it by the files it leaves behind. Each
 * test writes its commands into a fresh data directory, runs them to the end, then reads back the
 * JSON dumps the script asked for. The first test also reads the preferences and the save, which a
 * second run prints. The directory links these runs, so it is removed only after the last read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {
// A dump that was never written reads as an empty stream, on which parse throws, so the test fails
// here instead of comparing against an empty value.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// One level as a player plays it: start, buy balls and power, let the balls break part of the
// figure, then clear the rest, pick the second frame and confirm.
std::string playLevel(const std::filesystem::path& dir, int level) {
    std::string hits = (dir / ("hits" + std::to_string(level) + ".json")).string();
    std::string script = "click StartButton\ngive coins 100000\nwait 0.1\nclick DamageButton\n";
    for (int i = 0; i < 10; ++i) script += "click BallAmountButton\n";
    // The dump comes before clear-figure, so it holds what the balls broke by themselves. The
    // closing newline lets the scripts of several levels be joined.
    return script + "wait 15\ndump " + hits + "\nclear-figure\nwait 6\nclick FrameOption2\nclick ConfirmFrame\nwait 5\n";
}
} // namespace

TEST(LevelCycleRunTest, ThreeLevelsWonInARowAdvanceTheLevelAndCountTheWins) {
    auto dir = freshDataDir("cycle");
    std::string script = "wait 1.5\n";
    for (int level = 1; level <= 3; ++level) script += playLevel(dir, level);
    script += "dump " + (dir / "end.json").string() + "\nquit\n";
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --script " + writeScript(dir, script).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (int level = 1; level <= 3; ++level) {
        nlohmann::json hits = readJson(dir / ("hits" + std::to_string(level) + ".json"));
        EXPECT_EQ(hits["GameManager"]["LevelNumber"], level);
        const nlohmann::json& pieces = hits["PieceManager"];
        EXPECT_LT(pieces["piecesLeft"].get<int>(), pieces["TotalPieces"].get<int>())
            << "the balls broke nothing on level " << level << ": " << pieces.dump();
    }
    nlohmann::json end = readJson(dir / "end.json");
    EXPECT_EQ(end["GameManager"]["LevelNumber"], 4);
    EXPECT_EQ(end["GameManager"]["levelPathNumber"], 4);
    EXPECT_EQ(end["MissionManager"]["mission_DoLevels"]["progress"], "3");
    // Option 2 of the panel: frames 2, 6 and 10 for templates 1, 2 and 3.
    EXPECT_EQ(end["GalleryFrameManager"]["finishedFrames"], nlohmann::json::parse(R"({"1": 2, "2": 6, "3": 10})"));
    // Ball amount and damage were bought on each level, so a 1 there shows a reset; the script
    // never buys speed or size.
    for (const char* level : {"Level_ballAmount", "Level_ballSpeed", "Level_ballSize", "Level_ballDamage"})
        EXPECT_EQ(end["UpgradeCalculate"][level], 1) << level;
    EXPECT_EQ(end["UpgradeManager"]["cost_ballAmount"], "$10"); // the prices of level 1 again
    // A missing object or text gives an empty string, which fails the comparisons below.
    auto label = [&](const std::string& path) {
        for (const auto& o : end["objects"])
            if (o["path"] == path) return o.value("text", std::string());
        return std::string();
    };
    EXPECT_EQ(label("Canvas/UpgradePanel/BallAmountButton/Level"), "1");
    EXPECT_EQ(label("Canvas/UpgradePanel/BallAmountButton/Price/Cost"), "$10");

    nlohmann::json prefs = readJson(dir / "prefs.json");
    EXPECT_EQ(prefs["currentLevel"]["value"], 4);
    // The whole output is parsed as JSON, so a log line in it would break the parse; hence logging
    // is off.
    GameRun dump = runGame("--dump-save --log-level off --data-dir " + dir.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    nlohmann::json save = nlohmann::json::parse(dump.output);
    EXPECT_EQ(save["managers-3f1c9a52"]["UpgradeCalculate"]["Level_ballAmount_s"], 1);
    std::filesystem::remove_all(dir);
}

TEST(LevelCycleRunTest, APaintingLevelIsWonByPaintingAlone) {
    auto dir = freshDataDir("painting");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts and reads level 7 from it.
    std::ofstream(dir / "prefs.json") << R"({"currentLevel": {"type": "int", "value": 7},
                                             "levelPathNumber": {"type": "int", "value": 7}})";
    // No clear-figure: the balls must paint the whole picture themselves.
    std::string script = "wait 1.5\nclick StartButton\ngive coins 1e9\nwait 0.1\n";
    for (int i = 0; i < 20; ++i) script += "click BallAmountButton\n";
    script += "click SizeButton\nclick SizeButton\nclick SizeButton\n";
    // Three rounds (0, 20, 40) make 60 seconds of play. They all dump to the same file, so the
    // state read below is the last one.
    for (int second = 0; second < 60; second += 20) script += "wait 20\ndump " + (dir / "progress.json").string() + "\n";
    script += "quit\n";
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --script " + writeScript(dir, script).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json d = readJson(dir / "progress.json");
    ASSERT_TRUE(d.contains("TrackProgress")) << "level 7 is a painting level";
    EXPECT_TRUE(d["TrackProgress"]["isLevelComplete"].get<bool>()) << d["TrackProgress"].dump();
    std::filesystem::remove_all(dir);
}
