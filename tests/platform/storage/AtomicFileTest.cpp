/*
 * Exercises whole-file saving on a real folder: writes that either replace the target completely
 * or leave it alone, reads that refuse anything but a regular file within a size limit, and the
 * moving or copying aside of damaged files. The tests work in the fixture's root() and mostly
 * judge by what is left there, listing the folder to catch stray temp files and comparing contents
 * byte for byte. Failures are expected as a false or empty result plus a message naming the path,
 * and must leave the caller's buffer as it was.
 */
#include "platform/storage/AtomicFile.h"

#include "TempFolder.h"

#include <chrono>
#include <functional>
#include <thread>

#include <sys/stat.h>

using platform::AtomicFile;
using ::testing::HasSubstr;

namespace {

class AtomicFileTest : public TempFolder {};

// 2024-03-05 06:07:08 UTC
std::chrono::system_clock::time_point fixedTime() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1709618828));
}

TEST_F(AtomicFileTest, WriteReplacesTheTargetAndLeavesNoTempFile) {
    const auto file = root() / "save.txt";
    // The length is given because the text starts with a zero byte; without it the string would
    // end there and be empty. Zero, 0xff and the newline must all come back unchanged.
    const std::string binary("\0\x01\xff cbor\n", 9);
    std::string error;

    ASSERT_TRUE(AtomicFile::write(file, "old", &error)) << error;
    ASSERT_TRUE(AtomicFile::write(file, binary, &error)) << error;

    std::string read;
    ASSERT_TRUE(AtomicFile::read(file, read, &error)) << error;
    EXPECT_EQ(read, binary);
    // The second write went over an existing file, so a leftover temp of either write would show
    // here as an extra name.
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"save.txt"});
}

TEST_F(AtomicFileTest, EmptyContentIsAValidWrite) {
    const auto file = root() / "empty";
    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, "", &error)) << error;
    // Filled beforehand to show that reading an empty file clears the buffer instead of leaving it
    // alone, as a failed read does.
    std::string read = "stale";
    ASSERT_TRUE(AtomicFile::read(file, read, &error)) << error;
    EXPECT_EQ(read, "");
}

TEST_F(AtomicFileTest, FailedWritesReportTheFileAndLeaveNothingBehind) {
    std::string error;
    // The parent folder does not exist, and write is expected to fail rather than create it.
    const auto missingFolder = root() / "missing" / "save.txt";
    EXPECT_FALSE(AtomicFile::write(missingFolder, "data", &error));
    EXPECT_THAT(error, HasSubstr(missingFolder.string()));
    EXPECT_FALSE(AtomicFile::write(missingFolder, "data", nullptr)); // no message wanted: still safe

    // A folder in the target's place cannot be replaced by a file; the temp must go away.
    const auto folderTarget = root() / "prefs.json";
    std::filesystem::create_directory(folderTarget);
    writeText(folderTarget / "inside", "kept");
    // Emptied so that the check below sees only the message of the next call.
    error.clear();
    EXPECT_FALSE(AtomicFile::write(folderTarget, "data", &error));
    EXPECT_THAT(error, HasSubstr(folderTarget.string()));
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(readText(folderTarget / "inside"), "kept");
}

TEST_F(AtomicFileTest, ReadOfMissingFileFailsAndKeepsTheBuffer) {
    const auto file = root() / "nope";
    std::string out = "untouched";
    std::string error;
    EXPECT_FALSE(AtomicFile::read(file, out, &error));
    EXPECT_EQ(out, "untouched");
    EXPECT_THAT(error, HasSubstr(file.string()));
}

TEST_F(AtomicFileTest, ReadTakesOnlyRegularFilesOfBoundedSizeAndNeverBlocks) {
    // One kind of entry that read must refuse: make puts it at the given path, and problem is the
    // part of the message that says why.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    };
    // The device is reached through a symlink and would supply bytes without end, so a check of
    // the link alone or a read until end of file would not do. The last case is 65 bytes, just one
    // over the limit of 64 passed below.
    const Case cases[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "not a regular file"},
        // Opened as usual, a pipe with no writer would hold the read forever.
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"a device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"too large", [](const auto& p) { writeText(p, std::string(65, 'x')); }, "holds 65 bytes, more than the 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = root() / "save.txt";
        // Every case reuses the same name, so the entry of the one before has to go first. For a
        // symlink this removes the link, not the device behind it.
        std::filesystem::remove_all(file);
        c.make(file);
        std::string out = "untouched", error;
        EXPECT_FALSE(AtomicFile::read(file, out, &error, 64));
        EXPECT_EQ(out, "untouched");
        EXPECT_THAT(error, HasSubstr(file.string()));
        EXPECT_THAT(error, HasSubstr(c.problem));
    }
}

TEST_F(AtomicFileTest, StaleTempsOfEndedProcessesAreRemovedOthersKept) {
    // No process has a pid this high; pid 1 always runs.
    const std::vector<std::string> stale = {"save.txt.tmp-2147483646-0", "prefs.json.tmp-2147483646-17",
                                            "save.txt.bak.tmp-" + std::to_string(::getpid()) + "-3"};
    // Names that must survive, each for its own reason: a plain save, a temp of the running pid 1,
    // a counter that is not a number, a missing pid, no target name before the suffix, a copy set
    // aside, and pid 0, which is no ordinary process. The stale list, in contrast, includes this
    // process's own pid: a temp bearing it is removed although the process is running.
    const std::vector<std::string> kept = {"save.txt",           "save.txt.tmp-1-0",  "notes.tmp-12-x",
                                           "save.txt.tmp--0",    ".tmp-5-5",          "save.txt.corrupt-20240305T060708Z",
                                           "save.txt.tmp-0-1"};
    for (const auto& name : stale) writeText(root() / name, "half a save");
    for (const auto& name : kept) writeText(root() / name, "keep");

    std::vector<std::filesystem::path> removed = AtomicFile::removeStaleTemps(root());

    EXPECT_EQ(removed.size(), stale.size());
    std::vector<std::string> expected = kept;
    // The folder listing is compared in sorted order, while the names above are grouped by reason.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(root()), expected);
    // A folder that is not there gives an empty list, not an exception.
    EXPECT_TRUE(AtomicFile::removeStaleTemps(root() / "missing").empty());
}

// Four threads replace the same file ten times each. Writers sharing one temp file could
// interleave their bytes or rename it away from each other, so every write must succeed and the
// final file must be of a single letter.
TEST_F(AtomicFileTest, ConcurrentWritersNeverMixTheirBytes) {
    const auto file = root() / "save.txt";
    std::vector<std::thread> writers;
    for (char c : {'a', 'b', 'c', 'd'}) {
        writers.emplace_back([&file, c] {
            for (int i = 0; i < 10; ++i) EXPECT_TRUE(AtomicFile::write(file, std::string(100000, c), nullptr));
        });
    }
    // Joined before reading, so the last replacement is done and no temp file can still be in use.
    for (auto& w : writers) w.join();

    std::string read;
    ASSERT_TRUE(AtomicFile::read(file, read, nullptr));
    ASSERT_EQ(read.size(), 100000u);
    // Which writer finishes last is open, so the first byte decides which letter the whole file
    // must repeat.
    EXPECT_EQ(read, std::string(read.size(), read[0]));
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"save.txt"});
}

TEST_F(AtomicFileTest, MoveAsideNamesByUtcTimeAndNeverReplacesAnEarlierCopy) {
    const auto file = root() / "save.txt";
    std::vector<std::string> moved;
    for (const char* content : {"first", "second", "third"}) {
        // Written anew each round, since moveAside takes the file away. All three rounds pass the
        // same time, which forces the names to collide and brings out the -1 and -2 endings.
        writeText(file, content);
        std::filesystem::path aside = AtomicFile::moveAside(file, "corrupt", fixedTime());
        moved.push_back(aside.filename().string());
        EXPECT_EQ(readText(aside), content);
    }

    EXPECT_EQ(moved, (std::vector<std::string>{"save.txt.corrupt-20240305T060708Z", "save.txt.corrupt-20240305T060708Z-1",
                                               "save.txt.corrupt-20240305T060708Z-2"}));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AtomicFileTest, MoveAsideWithTheClockUsesTheCurrentTime) {
    const auto file = root() / "prefs.json";
    writeText(file, "{");
    std::filesystem::path aside = AtomicFile::moveAside(file, "corrupt");
    // The pattern has to match the whole name, so a first copy must carry no number after the
    // time.
    EXPECT_THAT(aside.filename().string(), ::testing::MatchesRegex("prefs\\.json\\.corrupt-20[0-9]{6}T[0-9]{6}Z"));
}

TEST_F(AtomicFileTest, MoveAsideOfMissingFileFails) {
    std::string error;
    // An empty path is how moveAside signals failure.
    EXPECT_TRUE(AtomicFile::moveAside(root() / "none", "corrupt", &error).empty());
    EXPECT_THAT(error, HasSubstr("none"));
}

TEST_F(AtomicFileTest, CopyAsideKeepsTheOriginalAndEachDistinctContentOnce) {
    const auto file = root() / "prefs.json";
    writeText(file, "original");
    std::string error;
    std::filesystem::path copy = AtomicFile::copyAside(file, "corrupt", &error);
    ASSERT_FALSE(copy.empty()) << error;
    EXPECT_EQ(readText(copy), "original");
    EXPECT_EQ(readText(file), "original");

    // Read again before it was rewritten (the next start): the copy there already serves. A
    // cut-short copy and a copy under another tag do not.
    writeText(root() / (copy.filename().string() + ".tmp-1-0"), "original");
    writeText(root() / "prefs.json.old-20240305T060708Z", "original");
    EXPECT_EQ(AtomicFile::copyAside(file, "corrupt", &error), copy);
    // The original, its one copy and the two decoys: the second call added nothing.
    EXPECT_EQ(namesIn(root()).size(), 4u);

    // Other bytes are another copy, and the first stays.
    writeText(file, "changed");
    std::filesystem::path second = AtomicFile::copyAside(file, "corrupt", &error);
    ASSERT_FALSE(second.empty()) << error;
    // Both copies may be made within the same second, so the time alone cannot be relied on to
    // keep their names apart.
    EXPECT_NE(second, copy);
    EXPECT_EQ(readText(second), "changed");
    EXPECT_EQ(readText(copy), "original");
}

// The listener hears of every completed write and move aside, each once, and of no failed one:
// the browser flushes its storage on it, so a save it misses would be lost at the next reload.
TEST_F(AtomicFileTest, TheWriteListenerHearsOfCompletedWritesOnly) {
    std::vector<std::filesystem::path> heard;
    AtomicFile::setWriteListener([&](const std::filesystem::path& file) { heard.push_back(file); });
    const auto file = root() / "save.txt";
    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, "one", &error)) << error;
    EXPECT_FALSE(AtomicFile::write(root() / "missing" / "save.txt", "two", &error));
    const auto aside = AtomicFile::moveAside(file, "corrupt", fixedTime(), &error);
    EXPECT_TRUE(AtomicFile::moveAside(file, "corrupt", fixedTime(), &error).empty()); // gone already
    // Removed before the last write, which must succeed without a listener and must not appear in
    // heard.
    AtomicFile::setWriteListener(nullptr);
    ASSERT_TRUE(AtomicFile::write(file, "three", &error)) << error;
    // A move is reported under the new name, not the one the file had before.
    EXPECT_EQ(heard, (std::vector<std::filesystem::path>{file, aside}));
}

} // namespace
