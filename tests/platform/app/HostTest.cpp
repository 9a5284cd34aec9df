/*
 * Checks the program's command line, first through HostOptions::parse alone and then by running
 * the whole game and reading its exit code and output. The exit codes are the contract: 0 for a
 * finished run, 1 when the data could not be saved, 2 for bad options or scripts. Each run gets
 * its own data folder, so saves, logs and scripts do not mix with a player's files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/HostOptions.h"
#include "support/RunGame.h"

using platform::HostOptions;

// Error texts are matched as substrings, so a row needs only the telling part of the message. Each
// row must have at least two arguments, because argv[1] labels a failure.
TEST(HostOptionsTest, ParsesValuesAndRejectsBadOnes) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"crumblo", "--headless", "--frames", "10", "--fixed-dt=0.02", "--seed", "7"}, true, ""},
        {{"crumblo", "--seconds", "-1"}, false, "bad value for --seconds"},
        {{"crumblo", "--frames"}, false, "--frames needs a value"},
        {{"crumblo", "--fixed-dt", "0"}, false, "bad value for --fixed-dt"},
        // Every wait would take millions of frames.
        {{"crumblo", "--fixed-dt", "1e-30"}, false, "bad value for --fixed-dt: '1e-30' (expected seconds from 0.0001 to 1)"},
        {{"crumblo", "--log-level", "loud"}, false, "bad value for --log-level"},
        {{"crumblo", "--fly"}, false, "unknown option '--fly'"},
    };
    // The vectors have no closing null pointer as main's argv does, so parse has to go by the
    // count, notably where --frames comes last without its value.
    for (const Case& c : cases) {
        HostOptions o;
        std::string error;
        EXPECT_EQ(HostOptions::parse(static_cast<int>(c.argv.size()), c.argv.data(), {}, o, error), c.ok) << c.argv[1];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    HostOptions o;
    std::string error;
    // Mixes both spellings, "--frames 10" and "--fixed-dt=0.02". The 7 passed to parse is the
    // number of entries here and must change with them.
    const char* argv[] = {"crumblo", "--headless", "--frames", "10", "--fixed-dt=0.02", "--seed", "7"};
    ASSERT_TRUE(HostOptions::parse(7, argv, {}, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    EXPECT_EQ(*o.seed, 7u);
}

TEST(HostTest, HelpListsTheOptions) {
    GameRun run = runGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    // The list is kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"--headless", "--frames", "--seconds", "--fixed-dt", "--seed", "--data-dir", "--script",
                               "--screenshot", "--dump-save", "--log-level"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(HostTest, HeadlessRunHandsOverToTheGameSceneAndBuildsTemplateOne) {
    auto dir = freshDataDir("boot");
    std::ofstream(dir / "save.txt.tmp-2147483646-0") << "half a save from a killed run";
    GameRun run = runGame("--headless --seconds 5 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto handOver = run.output.find("start scene: handing over to scene 1");
    auto built = run.output.find("built Levels/Level 1:");
    // Both texts must be found before their order means anything: find returns the largest size_t
    // for a missing text, so a missing "built" line would pass the less-than check on its own.
    EXPECT_NE(handOver, std::string::npos) << run.output;
    EXPECT_NE(built, std::string::npos) << run.output;
    EXPECT_LT(handOver, built);
    EXPECT_TRUE(std::filesystem::exists(dir / "crumblo.log"));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.txt.tmp-2147483646-0")) << "the stale temp is cleared at start";
    std::filesystem::remove_all(dir);
}

// The first script runs one of each harmless command and then dumps the state; the later ones hold
// a single bad line each and must end with exit code 2.
TEST(HostTest, ScriptDrivesTheGameAndFailsLoudlyOnBadCommands) {
    auto dir = freshDataDir("script");
    auto dump = dir / "dump.json";
    writeScript(dir, "# boot, then look\nwait 2\nkey space\nfocus lost\nfocus gained\npause\nresume\nclock +3600\ndump " +
                         dump.string() + "\nquit\nwait 100\n");
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --script " + (dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    nlohmann::json d = nlohmann::json::parse(in);
    EXPECT_EQ(d["GameManager"]["LevelNumber"], 1);
    EXPECT_EQ(d["GameManager"]["levelPathNumber"], 1);
    // The limit also shows that "clock +3600" does not advance the game's own time: the dump comes
    // after it, yet the time is still near the 2 seconds of the first wait.
    EXPECT_LT(d["time"].get<double>(), 2.5); // quit ended the run before the long wait

    struct Case {
        const char* line;
        const char* message;
    };
    // The first message includes the script's name and line, so the position is checked as well as
    // the reason. A screenshot is refused because a headless run has no window to take it from.
    for (const Case& c : {Case{"fly away", "script.txt:1: fly: unknown command"},
                          Case{"wait soon", "not a number of seconds"}, Case{"key hyperspace", "unknown key"},
                          Case{"focus maybe", "expected lost or gained"}, Case{"screenshot x.png", "no window"}}) {
        writeScript(dir, std::string(c.line) + "\n");
        GameRun bad = runGame("--headless --data-dir " + dir.string() + " --script " + (dir / "script.txt").string());
        EXPECT_EQ(bad.exitCode, 2) << c.line;
        EXPECT_NE(bad.output.find(c.message), std::string::npos) << c.line << ": " << bad.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(HostTest, ValuesOutOfRangeAndScriptsThatCannotRunEndWithExitTwo) {
    auto dir = freshDataDir("bad-input");
    const std::string headless = "--headless --data-dir " + dir.string();
    const std::string script = " --script " + (dir / "script.txt").string();
    struct Case {
        const char* name;
        std::string args;
        std::string scriptText; // written first when not empty
        const char* message;
    };
    const Case cases[] = {
        {"a clock jump the clock cannot hold", headless + script, "clock +1e18\n", "the clock moves at most"},
        {"clock jumps adding up beyond it", headless + script, "clock +3000000000\nclock +3000000000\n",
         "script.txt:2: clock: +3000000000 is too far"},
        {"a step too short to ever finish a wait", headless + " --fixed-dt 1e-30", "", "expected seconds from 0.0001"},
        {"a script that is a folder", headless + " --script " + dir.string(), "", "it is not a regular file"},
        {"a script that does not exist", headless + " --script " + (dir / "none.txt").string(), "", "cannot open it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.scriptText.empty()) writeScript(dir, c.scriptText);
        GameRun run = runGame(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // "runtime error" is how the undefined behaviour sanitizer words its reports. In a build
        // that uses it, an overflow while converting a huge clock value would fail here even if
        // the exit code were right.
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(HostTest, ARunWhoseDataCannotBeSavedEndsWithExitOne) {
    // A data folder that cannot exist: every write fails, the game still runs.
    GameRun run = runGame("--headless --seconds 1 --data-dir /dev/null/crumblo");
    EXPECT_NE(run.output.find("DATA NOT SAVED"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
}
