/*
 * Writes real log files in a temporary folder and reads them back to check rotation by size,
 * refusal of names that are not ordinary files, and the cutting of long messages. LogFile is used
 * directly for the first two; the last goes through Log, which has to be closed before its file is
 * read.
 */
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"

#include "platform/storage/TempFolder.h"

#include <sys/stat.h>

using platform::Log;
using platform::LogFile;
using ::testing::HasSubstr;

namespace {

class LogFileTest : public TempFolder {
protected:
    std::filesystem::path log() const { return root() / "crumblo.log"; }
};

TEST_F(LogFileTest, AFullFileIsRotatedAndOnlyTheLastFewAreKept) {
    LogFile file;
    // At most 100 bytes a file, with two older files kept beside the current one.
    ASSERT_TRUE(file.open(log(), nullptr, 100, 2));
    // A line takes 30 or 31 bytes with its line end, so three fit in a file. Forty lines need at
    // least 14 files, far more than the three that may remain.
    for (int i = 0; i < 40; ++i) file.append("line " + std::to_string(i) + " of the session, padded");

    EXPECT_EQ(namesIn(root()), (std::vector<std::string>{"crumblo.log", "crumblo.log.1", "crumblo.log.2"}));
    for (const auto& name : namesIn(root())) EXPECT_LE(std::filesystem::file_size(root() / name), 100u) << name;
    EXPECT_THAT(readText(log()), HasSubstr("line 39 of"));
    EXPECT_THAT(readText(LogFile::olderFile(log(), 1)), Not(HasSubstr("line 39 of")));

    // A file already over the size from an earlier run is rotated at its next line.
    file.close();
    writeText(log(), std::string(500, 'x') + "\n");
    ASSERT_TRUE(file.open(log(), nullptr, 100, 2));
    file.append("first line");
    EXPECT_EQ(readText(log()), "first line\n");
}

TEST_F(LogFileTest, ANameTakenByAFolderOrAPipeIsLeftAlone) {
    std::filesystem::create_directory(log());
    std::string error;
    LogFile file;
    EXPECT_FALSE(file.open(log(), &error));
    EXPECT_THAT(error, HasSubstr(log().string()));

    std::filesystem::remove(log());
    // Opening a pipe for writing normally blocks until somebody reads it, so a missing check would
    // hang the test here.
    ASSERT_EQ(::mkfifo(log().c_str(), 0644), 0);
    EXPECT_FALSE(file.open(log(), &error)); // returns at once: nobody reads the pipe
    file.append("goes nowhere");
    EXPECT_FALSE(file.isOpen());
}

TEST_F(LogFileTest, LongMessagesAreCutWithTheirStartAndLength) {
    Log::openFile(log());
    const std::string huge = "script line 3: give coins " + std::string(1'000'000, '9');
    Log::info(huge);
    const std::string start(Log::maxLineLength - 1, 'a');
    // The text after start is 11 bytes long. Cutting at the limit would keep one byte of the é and
    // count 10; stepping back to a whole character leaves all 11, as checked below.
    Log::info(start, "\xc3\xa9 and more"); // the cut falls inside the two bytes of the é
    Log::closeFile();

    const std::string text = readText(log());
    EXPECT_LT(text.size(), 3 * Log::maxLineLength);
    EXPECT_THAT(text, HasSubstr("script line 3: give coins 999"));
    EXPECT_THAT(text, HasSubstr("... (" + std::to_string(huge.size() - Log::maxLineLength) + " more bytes)"));
    EXPECT_THAT(text, HasSubstr(start + "... (11 more bytes)"));
}

} // namespace
