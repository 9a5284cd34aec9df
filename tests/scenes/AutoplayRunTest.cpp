/*
 * Plays the game headless from the command line and judges each run by its exit code, its output
 * and the files it leaves in a fresh data folder. One test lets the greedy policy win three
 * levels, then reads the level table, the saved preferences and the trace. The other passes bad
 * option values and expects a failing run whose output names the bad value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {
// Splits at each comma with no regard for quotes. A file that cannot be opened gives no rows, so a
// missing table shows up as a wrong row count.
std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

std::string autoplay(const std::filesystem::path& dir, int levels) {
    return "--headless --log-level warning --seed 7 --fixed-dt 0.0166667 --seconds 1500 --autoplay greedy "
           "--autoplay-levels " +
           std::to_string(levels) + " --data-dir " + dir.string();
}
} // namespace

// A fresh install played by the greedy policy alone: it presses START, buys, taps, picks frames
// and confirms until three levels are won, and the game moves on to level 4.
TEST(AutoplayRunTest, TheGreedyPlayerWinsTheFirstThreeLevelsOfAFreshInstall) {
    auto dir = freshDataDir("autoplay");
    GameRun run = runGame(autoplay(dir, 3));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto rows = readCsv(dir / "autoplay-levels.csv");
    // This has to stop the test on a mismatch, because the loop below indexes rows 1 to 3. Row 0
    // is the header, so level n sits at index n.
    ASSERT_EQ(rows.size(), 4u) << "a header and one row per won level";
    for (int level = 1; level <= 3; ++level) {
        const auto& row = rows[level];
        EXPECT_EQ(row[0], std::to_string(level));
        EXPECT_GT(std::stod(row[3]), 0.0) << "seconds to win level " << level;
        EXPECT_GT(std::stoi(row[7]), 1) << "the player bought balls on level " << level;
    }
    std::ifstream prefsFile(dir / "prefs.json");
    nlohmann::json prefs = nlohmann::json::parse(prefsFile);
    // The stored level is the one to play next: three wins from level 1 give 4.
    EXPECT_EQ(prefs["currentLevel"]["value"], 4);
    EXPECT_GT(readCsv(dir / "autoplay-trace.csv").size(), 10u);
    std::filesystem::remove_all(dir);
}

TEST(AutoplayRunTest, AnUnknownPolicyOrLevelCountFailsTheRunWithAMessage) {
    auto dir = freshDataDir("autoplay-bad");
    GameRun unknown = runGame("--headless --frames 5 --autoplay lazy --data-dir " + dir.string());
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("unknown --autoplay policy 'lazy' (known: greedy)"), std::string::npos) << unknown.output;
    GameRun badCount = runGame("--headless --frames 5 --autoplay greedy --autoplay-levels many --data-dir " + dir.string());
    EXPECT_NE(badCount.exitCode, 0);
    EXPECT_NE(badCount.output.find("--autoplay-levels: 'many'"), std::string::npos) << badCount.output;
    std::filesystem::remove_all(dir);
}
