#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

const nlohmann::json& object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}
bool active(const nlohmann::json& dump, const std::string& path) { return object(dump, path).value("active", false); }

// The tutorial's reports in analytics.log, as "start 1", "complete 1", ...
std::vector<std::string> tutorialReports(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    std::ifstream in(dir / "analytics.log");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        if (e.value("progression", "") == "TUTORIAL") out.push_back(e["status"].get<std::string>() + " " + std::to_string(e["score"].get<int>()));
    }
    return out;
}

GameRun play(const std::filesystem::path& dir, const std::string& script) {
    return runGame("--headless --log-level warning --seed 3 --data-dir " + dir.string() + " --script " +
                   writeScript(dir, script + "quit\n").string());
}
} // namespace

// A new player is shown START, then the BALLS card once it can be bought, then the field once
// balls fly; each step is reported as it starts and when it is done, and a second session
// shows nothing of it.
TEST(GuideRunTest, TheTutorialShowsItsThreeStepsOnceInOrderAndNeverAfterARestart) {
    auto dir = freshDataDir("tutorial");
    const std::string hand = "Canvas/TutorialHand";
    auto at = [&](const std::string& tag) { return " " + (dir / (tag + ".json")).string() + "\n"; };
    GameRun first = play(dir, "wait 1.5\ndump" + at("start") + "click StartButton\nwait 0.3\ndump" + at("balls") +
                                  "click BallAmountButton\nwait 0.3\ndump" + at("tap") + "click TapArea\nwait 0.3\ndump" +
                                  at("done"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    for (const char* step : {"start", "balls", "tap"}) EXPECT_TRUE(active(readJson(dir / (std::string(step) + ".json")), hand)) << step;
    EXPECT_FALSE(active(readJson(dir / "done.json"), hand));
    EXPECT_TRUE(active(readJson(dir / "tap.json"), "Canvas/TapHint")) << "step 3 says TAP TO SPEED UP!";
    const std::vector<std::string> steps{"start 1", "complete 1", "start 2", "complete 2", "start 3", "complete 3"};
    EXPECT_EQ(tutorialReports(dir), steps);

    GameRun second = play(dir, "wait 1.5\ndump" + at("again-start") + "click StartButton\nwait 1\ndump" + at("again-play"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_FALSE(active(readJson(dir / "again-start.json"), hand));
    EXPECT_FALSE(active(readJson(dir / "again-play.json"), hand));
    EXPECT_EQ(tutorialReports(dir), steps) << "nothing more reported after the restart";
    std::filesystem::remove_all(dir);
}

// The tap hint waits for play; a cleared figure brings the banner over the confetti with the bar
// full and the hints gone, and the frame choice takes its place.
TEST(GuideRunTest, TheWinBannerShowsOverTheConfettiAndTheHintsHide) {
    auto dir = freshDataDir("win");
    auto at = [&](const std::string& tag) { return " " + (dir / (tag + ".json")).string() + "\n"; };
    GameRun run = play(dir, "wait 1.5\ndump" + at("before") + "click StartButton\nwait 0.5\ndump" + at("playing") +
                                "clear-figure\nwait 0.3\ndump" + at("won") + "wait 4\ndump" + at("frames"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(active(readJson(dir / "before.json"), "Canvas/TapHint")) << "no tap hint before START";
    EXPECT_TRUE(active(readJson(dir / "playing.json"), "Canvas/TapHint"));

    nlohmann::json won = readJson(dir / "won.json");
    EXPECT_TRUE(active(won, "Canvas/WinBanner"));
    EXPECT_EQ(object(won, "Canvas/WinBanner/Text").value("text", ""), "LEVEL COMPLETE!");
    EXPECT_FALSE(active(won, "Canvas/TapHint"));
    EXPECT_EQ(object(won, "Canvas/LevelProgress/ProgressText").value("text", ""), "100%");
    EXPECT_EQ(object(won, "Canvas/LevelProgress/ProgressBar/Fill").value("fill", 0.0), 1.0);
    nlohmann::json frames = readJson(dir / "frames.json");
    EXPECT_TRUE(active(frames, "Canvas/FrameChoice")) << "the frame choice is open";
    EXPECT_FALSE(active(frames, "Canvas/WinBanner"));
    std::filesystem::remove_all(dir);
}

// The hand points at the level's screen only: any panel over it hides the hand, whichever way the
// panel closes it comes back on the same step, and the step is not counted done meanwhile.
TEST(GuideRunTest, TheTutorialHandWaitsWhileAPanelIsOpen) {
    auto dir = freshDataDir("tutorial-panels");
    const std::string hand = "Canvas/TutorialHand";
    auto at = [&](const std::string& tag) { return " " + (dir / (tag + ".json")).string() + "\n"; };
    GameRun run = play(dir, "wait 1.5\nclick BoostsButton\nwait 0.2\ndump" + at("boosts") + "key escape\nwait 0.2\ndump" +
                                at("closed") + "click SettingsButton\nwait 0.2\ndump" + at("settings") +
                                "tap Canvas/LevelProgress\nwait 0.2\ndump" + at("beside") + "click StartButton\nwait 0.3\n" +
                                "click PauseButton\nwait 0.2\ndump" + at("paused") +
                                "tap Canvas/PauseMenu/Panel/CloseButton\nwait 0.3\ndump" + at("resumed"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* open : {"boosts", "settings", "paused"})
        EXPECT_FALSE(active(readJson(dir / (std::string(open) + ".json")), hand)) << open;
    for (const char* closed : {"closed", "beside", "resumed"})
        EXPECT_TRUE(active(readJson(dir / (std::string(closed) + ".json")), hand)) << closed;
    const std::vector<std::string> steps{"start 1", "complete 1", "start 2"};
    EXPECT_EQ(tutorialReports(dir), steps);
    std::filesystem::remove_all(dir);
}
