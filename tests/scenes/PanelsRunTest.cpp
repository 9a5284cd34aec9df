#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "scenes/SceneValues.h"
#include "support/RunGame.h"

// The game's panels played through a finger's taps (`tap PATH` presses whatever is drawn at the
// middle of PATH): each covers and blocks the screen below it, and closes by its X, a tap beside
// it and the back key.
namespace {
struct Dump {
    nlohmann::json json;
    std::map<std::string, bool> active;
    bool has(const std::string& path) const { return active.count(path) != 0; }
    bool on(const std::string& path) const { return active.at(path); }
};

class PanelsRunTest : public ::testing::Test {
protected:
    void SetUp() override { dir = freshDataDir("panels"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs `script` headless at `size`; `dump N` in it writes dump N.
    std::vector<Dump> play(const std::string& size, const std::string& script, int dumps) {
        std::string text = script;
        for (int i = 0; i < dumps; ++i) {
            const std::string mark = "dump " + std::to_string(i) + "\n";
            text.replace(text.find(mark), mark.size(), "dump " + (dir / ("dump" + std::to_string(i) + ".json")).string() + "\n");
        }
        GameRun run = runGame("--headless --seed 5 --size " + size + " --data-dir " + dir.string() + " --script " +
                              writeScript(dir, text).string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<Dump> out(dumps);
        for (int i = 0; i < dumps; ++i) {
            std::ifstream in(dir / ("dump" + std::to_string(i) + ".json"));
            if (!in) continue;
            out[i].json = nlohmann::json::parse(in);
            for (const auto& o : out[i].json["objects"]) out[i].active[o["path"]] = o["active"];
        }
        return out;
    }
    std::filesystem::path dir;
};

double coins(const Dump& d) {
    const auto& c = d.json["UpgradeCalculate"]["playerCoins"];
    return c["mantissa"].get<double>() * std::pow(10.0, c["exponent"].get<double>());
}
} // namespace

TEST_F(PanelsRunTest, EveryPanelCoversTheHudAndClosesByItsXItsBackdropAndTheBackKey) {
    // At 768 × 1024 the boosts panel's X lies over the BOOST button.
    auto d = play("768x1024", R"(wait 1
click BoostsButton
wait 0.2
tap Canvas/BoostsPanel/Panel/CloseButton
wait 0.2
dump 0
click BoostsButton
wait 0.2
tap MissionsButton
wait 0.2
dump 1
click MissionsButton
wait 0.2
key escape
wait 0.2
dump 2
click PauseButton
wait 0.2
dump 3
tap Canvas/PauseMenu/Panel/CloseButton
wait 0.2
dump 4
quit
)", 5);
    EXPECT_FALSE(d[0].on("Canvas/BoostsPanel")) << "the X took the press, not the BOOST button under it";
    EXPECT_FALSE(d[1].on("Canvas/BoostsPanel")) << "a tap beside the panel closes it";
    EXPECT_FALSE(d[1].on("Canvas/MissionsPanel")) << "the MISSIONS button under the backdrop took nothing";
    EXPECT_FALSE(d[2].on("Canvas/MissionsPanel")) << "the back key closes the panel";
    EXPECT_TRUE(d[3].on("Canvas/PauseMenu"));
    EXPECT_FALSE(d[4].on("Canvas/PauseMenu"));
    EXPECT_GT(d[4].json["time"].get<double>(), d[3].json["time"].get<double>()) << "closing the menu resumes";
}

TEST_F(PanelsRunTest, AButtonUnderAnOpenPanelCannotBeClickedByAScript) {
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --script " +
                          writeScript(dir, "wait 1\nclick BoostsButton\nclick MissionsButton\n").string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("MissionsButton lies under the open panel Canvas/BoostsPanel"), std::string::npos) << run.output;
}

TEST_F(PanelsRunTest, TheOfflineEarningsAreClaimedNeverThrownAway) {
    auto d = play("540x960", R"(wait 1
focus lost
clock +3600
focus gained
wait 0.3
dump 0
key escape
wait 0.3
dump 1
focus lost
clock +3600
focus gained
wait 0.3
tap Canvas/LevelProgress
wait 0.3
dump 2
quit
)", 3);
    EXPECT_TRUE(d[0].on("Canvas/OfflinePanel"));
    EXPECT_FALSE(d[0].has("Canvas/OfflinePanel/Panel/CloseButton")) << "no X to throw the earnings away";
    EXPECT_FALSE(d[1].on("Canvas/OfflinePanel"));
    EXPECT_GE(coins(d[1]) - coins(d[0]), 60.0 * SceneValues::offlineBasePerMin) << "the back key claims the hour's earnings";
    EXPECT_FALSE(d[2].on("Canvas/OfflinePanel"));
    EXPECT_GE(coins(d[2]) - coins(d[1]), 60.0 * SceneValues::offlineBasePerMin) << "so does a tap beside the panel";
}

TEST_F(PanelsRunTest, TheFinishedLevelShowsOnlyTheFrameChoiceUntilTheNextLevelIsBuilt) {
    auto d = play("540x960", R"(wait 1
click StartButton
wait 0.2
click BoostsButton
clear-figure
wait 3
tap GalleryButton
wait 0.5
dump 0
key escape
tap
wait 0.2
dump 1
click ConfirmFrame
wait 2.2
dump 2
wait 2
dump 3
quit
)", 4);
    EXPECT_TRUE(d[0].on("Canvas/FrameChoice"));
    EXPECT_FALSE(d[0].on("Canvas/BoostsPanel")) << "the win closed the panel the player had open";
    EXPECT_FALSE(d[0].on("Gallery")) << "the GALLERY button under the frame choice took nothing";
    EXPECT_TRUE(d[1].on("Canvas/FrameChoice")) << "the choice must be made: neither the back key nor a tap closes it";
    EXPECT_FALSE(d[2].on("Canvas/StartUI")) << "no START on the finished level";
    EXPECT_FALSE(d[2].on("Canvas/UpgradePanel"));
    EXPECT_TRUE(d[3].on("Canvas/StartUI")) << "back with the next level";
    EXPECT_EQ(d[3].json["GameManager"]["LevelNumber"], 2);
}

namespace {
struct PlayerPanel {
    const char* opener;
    const char* path;
};
const PlayerPanel playerPanels[] = {{"BoostsButton", "Canvas/BoostsPanel"},
                                    {"MissionsButton", "Canvas/MissionsPanel"},
                                    {"LeaderboardButton", "Canvas/LeaderboardPanel"},
                                    {"SettingsButton", "Canvas/SettingsPanel"},
                                    {"PauseButton", "Canvas/PauseMenu"}};
const char* const everyPanel[] = {"Canvas/BoostsPanel", "Canvas/MissionsPanel", "Canvas/LeaderboardPanel", "Canvas/SettingsPanel",
                                  "Canvas/PauseMenu",   "Canvas/OfflinePanel",  "Canvas/FrameChoice"};
// What a finger may try while a panel is open: every control of the level's screen.
const char* const levelControls[] = {"BoostsButton", "MissionsButton", "LeaderboardButton", "SettingsButton",
                                     "PauseButton",  "GalleryButton",  "BaseButton",        "StartButton",
                                     "BallAmountButton", "SpeedButton", "SizeButton",       "DamageButton"};

// The panels open in `d`, and whether the level's screen is still the one shown with nothing
// bought or started under the panel.
std::vector<std::string> openPanels(const Dump& d) {
    std::vector<std::string> out;
    for (const char* p : everyPanel)
        if (d.has(p) && d.on(p)) out.emplace_back(p);
    return out;
}
} // namespace

// Each panel the player opens, under a finger's taps on every other control of the level's screen,
// then closed every way (its X, the back key, a tap on the backdrop) and covered by the earnings
// claim: a tap reaches the panel (its backdrop closes it) and never what is drawn under it.
TEST_F(PanelsRunTest, NoPressReachesTheScreenUnderAnOpenPanel) {
    for (const PlayerPanel& panel : playerPanels) {
        SCOPED_TRACE(panel.path);
        const std::string open = std::string("click-if ") + panel.opener + "\nwait 0.2\n";
        std::string script = "wait 1\n";
        int dumps = 0;
        auto dump = [&] { script += "dump " + std::to_string(dumps++) + "\n"; };
        for (const char* control : levelControls) {
            script += open + "tap " + control + "\nwait 0.2\n";
            dump();
        }
        const int closing = dumps;
        script += open + "tap " + panel.path + "/Panel/CloseButton\nwait 0.2\n";
        dump();
        script += open + "key escape\nwait 0.2\n";
        dump();
        script += open + "press 540 1900\nrelease\nwait 0.2\n";
        dump();
        const int claim = dumps;
        script += open + "focus lost\nclock +3600\nfocus gained\nwait 0.3\n";
        dump();
        script += "key escape\nwait 0.3\n";
        dump();
        script += "quit\n";
        const auto d = play("540x960", script, dumps);
        const double before = coins(d[0]);
        for (int i = 0; i < closing; ++i) {
            SCOPED_TRACE(std::string("tap ") + levelControls[i]);
            const auto shown = openPanels(d[i]);
            EXPECT_TRUE(shown.empty() || shown == std::vector<std::string>{panel.path}) << shown.front();
            EXPECT_TRUE(d[i].on("Canvas/StartUI")) << "START was pressed under the panel";
            EXPECT_FALSE(d[i].on("Gallery")) << "the gallery opened under the panel";
            EXPECT_FALSE(d[i].on("BaseCanvas")) << "the base opened under the panel";
            EXPECT_EQ(coins(d[i]), before) << "something was bought under the panel";
        }
        for (int i = closing; i < claim; ++i) EXPECT_TRUE(openPanels(d[i]).empty()) << "closing way " << i - closing;
        EXPECT_EQ(openPanels(d[claim]), (std::vector<std::string>{panel.path, "Canvas/OfflinePanel"}));
        EXPECT_EQ(openPanels(d[claim + 1]), std::vector<std::string>{panel.path}) << "the claim closes, the panel under it is back";
        EXPECT_GT(coins(d[claim + 1]), before) << "the back key claimed the earnings";
        EXPECT_TRUE(d[claim + 1].on("Canvas/StartUI"));
    }
}

// The back key leaves the base and the gallery as their BACK buttons do, but not while the
// loading bar still covers them.
TEST_F(PanelsRunTest, TheBackKeyLeavesTheBaseAndTheGallery) {
    auto d = play("540x960", R"(wait 1
click BaseButton
wait 0.3
key escape
wait 2
dump 0
key escape
wait 2
dump 1
click GalleryButton
wait 1.5
key escape
wait 1.5
dump 2
quit
)", 3);
    EXPECT_TRUE(d[0].on("BaseCanvas")) << "the back key pressed nothing under the loading bar";
    EXPECT_FALSE(d[1].on("BaseCanvas"));
    EXPECT_TRUE(d[1].on("Canvas"));
    EXPECT_FALSE(d[2].on("Gallery"));
    EXPECT_TRUE(d[2].on("Canvas/StartUI"));
}
