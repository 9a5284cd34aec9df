#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/HostOptions.h"
#include "support/RunGame.h"

using platform::HostOptions;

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
        {{"crumblo", "--log-level", "loud"}, false, "bad value for --log-level"},
        {{"crumblo", "--fly"}, false, "unknown option '--fly'"},
    };
    for (const Case& c : cases) {
        HostOptions o;
        std::string error;
        EXPECT_EQ(HostOptions::parse(static_cast<int>(c.argv.size()), c.argv.data(), {}, o, error), c.ok) << c.argv[1];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    HostOptions o;
    std::string error;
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
    for (const char* option : {"--headless", "--frames", "--seconds", "--fixed-dt", "--seed", "--data-dir", "--script",
                               "--screenshot", "--dump-save", "--log-level"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(HostTest, HeadlessRunHandsOverToTheGameSceneAndBuildsTemplateOne) {
    auto dir = freshDataDir("boot");
    GameRun run = runGame("--headless --seconds 5 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto handOver = run.output.find("start scene: handing over to scene 1");
    auto built = run.output.find("built Levels/Level 1:");
    EXPECT_NE(handOver, std::string::npos) << run.output;
    EXPECT_NE(built, std::string::npos) << run.output;
    EXPECT_LT(handOver, built);
    EXPECT_TRUE(std::filesystem::exists(dir / "crumblo.log"));
    std::filesystem::remove_all(dir);
}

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
    EXPECT_LT(d["time"].get<double>(), 2.5); // quit ended the run before the long wait

    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {Case{"fly away", "script.txt:1: fly: unknown command"},
                          Case{"wait soon", "not a number of seconds"}, Case{"key hyperspace", "unknown key"},
                          Case{"focus maybe", "expected lost or gained"}, Case{"screenshot x.png", "no window"}}) {
        writeScript(dir, std::string(c.line) + "\n");
        GameRun bad = runGame("--headless --data-dir " + dir.string() + " --script " + (dir / "script.txt").string());
        EXPECT_NE(bad.exitCode, 0) << c.line;
        EXPECT_NE(bad.output.find(c.message), std::string::npos) << c.line << ": " << bad.output;
    }
    std::filesystem::remove_all(dir);
}
