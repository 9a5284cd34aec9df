/*
 * Plays two headless sessions over one data directory and reads what they leave behind: scene
 * dumps, the analytics log, the reminders and the saved preferences. The first session earns
 * coins, finishes a level, switches haptics and sound off and loses focus once; the second only
 * starts, dumps and quits. The order matters, since the second session can restore only what the
 * first one saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/UtcTime.h"
#include "support/RunGame.h"

namespace {
// A file that was not written makes the parse throw, so a lost dump fails the test instead of
// reading as empty.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Each line is a JSON document of its own, so the file as a whole would not parse as one.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::vector<std::string> names(const nlohmann::json& board) {
    std::vector<std::string> out;
    for (const auto& e : board["highscoreEntries"]) out.push_back(e["name"]);
    return out;
}

// The leaderboard's state as a refresh leaves it: the player's rank in the text, on the right
// row, and in the window of the three rows around it.
void expectPlayerShown(const nlohmann::json& board, const std::string& when) {
    SCOPED_TRACE(when);
    const int rank = board["currentRank"];
    ASSERT_GT(rank, 0);
    EXPECT_EQ(board["highscoreEntries"][rank - 1]["name"], "YOU");
    EXPECT_EQ(board["playerRankText"], "#" + std::to_string(rank));
    // Ranks count from 1 and rows from 0. Rank 2 is highlighted on row 1 and read from top[1];
    // rank 7 is highlighted on row 3, and its name stands at window[1], between its two
    // neighbours.
    EXPECT_EQ(board["highlightedRow"], rank <= 3 ? rank - 1 : 3);
    const nlohmann::json& rows = rank <= 3 ? board["top"] : board["window"];
    EXPECT_EQ(rows["name"][rank <= 3 ? rank - 1 : 1], "YOU");
    EXPECT_EQ(rows["rank"][rank <= 3 ? rank - 1 : 1], std::to_string(rank));
}
} // namespace

TEST(ServicesRunTest, LeaderboardAnalyticsRemindersAndSettingsOverARestart) {
    auto dir = freshDataDir("services");
    auto at = [&](const char* name) { return (dir / name).string(); };
    // The two leaderboard dumps lie on either side of the coin gift, with a long wait so that a
    // refresh falls between them. The last dump comes after both toggles and the focus change but
    // before quitting.
    const std::string first = "wait 4\ndump " + at("first.json") + "\ngive coins 3000\nwait 30\ndump " + at("second.json") +
                              "\nclick StartButton\nwait 0.5\nclear-figure\nwait 6\nclick FrameOption1\nclick ConfirmFrame\nwait 4\n"
                              "click SettingsButton\nclick HapticsToggle\nclick SoundToggle\nfocus lost\nfocus gained\ndump " +
                              at("end.json") + "\nquit\n";
    GameRun run = runGame("--headless --seed 5 --data-dir " + dir.string() + " --script " + writeScript(dir, first).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json one = readJson(dir / "first.json")["Leaderboard"], two = readJson(dir / "second.json")["Leaderboard"];
    expectPlayerShown(one, "after the first refresh");
    expectPlayerShown(two, "after the second refresh");
    const std::vector<std::string> listed = names(one);
    EXPECT_GE(listed.size(), 21u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "YOU"), 1);
    // A smaller rank is a better place, so climbing means the number falls.
    EXPECT_LT(two["currentRank"].get<int>(), one["currentRank"].get<int>()) << "3000 coins earned climb the list";
    EXPECT_GT(one["currentRank"].get<int>(), 3) << "a new player starts outside the top three";

    // The level's start and completion reached analytics under its player-facing number (the
    // tutorial's steps go there too, under their own name).
    std::vector<std::string> funnel;
    for (const auto& line : readLines(dir / "analytics.log")) {
        EXPECT_TRUE(platform::UtcTime::parse(line["time"].get<std::string>())) << line.dump();
        if (line["event"] == "progression" && line["progression"] != "TUTORIAL") funnel.push_back(line["status"].get<std::string>() + " " + line["progression"].get<std::string>());
    }
    EXPECT_EQ(funnel, (std::vector<std::string>{"start Level 1", "complete Level 1"}));

    // Twelve reminders for the focus loss and twelve for the quit, 12 h apart.
    nlohmann::json reminders = readJson(dir / "reminders.json")["reminders"];
    ASSERT_EQ(reminders.size(), 24u);
    // Only the first batch is compared, 11 gaps among 12 reminders, because the step from the 12th
    // to the 13th crosses into the batch of the quit.
    for (std::size_t i = 1; i < 12; ++i) {
        auto a = platform::UtcTime::parse(reminders[i - 1]["due"].get<std::string>());
        auto b = platform::UtcTime::parse(reminders[i]["due"].get<std::string>());
        ASSERT_TRUE(a && b);
        // The cast drops any part of an hour, so a gap slightly over 12 hours passes while one
        // slightly under counts as 11.
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(*b - *a).count(), 12) << i;
    }
    EXPECT_EQ(reminders[0]["title"], "PLAY Crumblo");

    nlohmann::json end = readJson(dir / "end.json");
    EXPECT_FALSE(end["HapticSettings"]["on"].get<bool>());
    EXPECT_FALSE(end["SoundSettings"]["on"].get<bool>());

    // The next session restores the rivals' grown scores in their order, and both switches.
    GameRun again = runGame("--headless --seed 6 --data-dir " + dir.string() + " --script " +
                            writeScript(dir, "wait 1\ndump " + at("restored.json") + "\nquit\n").string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    nlohmann::json restored = readJson(dir / "restored.json");
    EXPECT_EQ(restored["Leaderboard"]["highscoreEntries"], end["Leaderboard"]["highscoreEntries"]);
    EXPECT_FALSE(restored["HapticSettings"]["on"].get<bool>());
    EXPECT_FALSE(restored["HapticSettings"]["showsOnSprite"].get<bool>());
    EXPECT_FALSE(restored["SoundSettings"]["on"].get<bool>());
    nlohmann::json prefs = readJson(dir / "prefs.json");
    // The stored number runs opposite to the dump's flag: 1 is saved while "on" is false.
    EXPECT_EQ(prefs["hapticSettings"]["value"], 1);
    EXPECT_EQ(prefs["soundSettings"]["value"], 1);
    std::filesystem::remove_all(dir);
}
