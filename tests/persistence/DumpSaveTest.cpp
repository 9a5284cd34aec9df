// --dump-save reads the save file through the game's own decoder: a damaged or hostile file is
// reported in the words the game logs, exits 1, and is left where it is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunGame.h"

namespace {

struct BadSave {
    const char* what;
    std::string bytes;
};

TEST(DumpSaveTest, DamagedFilesAreReportedNotCrashedOn) {
    const BadSave cases[] = {
        // 100,000 nested one-element CBOR arrays: a recursive decoder runs out of stack
        {"deeply nested", std::string(100000, '\x81') + std::string(1, '\xa0')},
        {"not CBOR at all", "this is not a save file"},
        {"cut short", std::string("\xa1\x63" "abc", 5)},
    };
    for (const BadSave& bad : cases) {
        SCOPED_TRACE(bad.what);
        const auto dir = freshDataDir("dump-save");
        std::ofstream(dir / "save.txt", std::ios::binary) << bad.bytes;
        GameRun run = runGame("--dump-save --data-dir " + dir.string());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find((dir / "save.txt").string() + " is damaged ("), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::exists(dir / "save.txt")) << "a dump must not move the file aside";
        std::filesystem::remove_all(dir);
    }
}

TEST(DumpSaveTest, AMissingFileSaysSo) {
    const auto dir = freshDataDir("dump-save");
    GameRun run = runGame("--dump-save --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("there is no save file"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

} // namespace
