/*
 * Checks how the data folder is chosen: a command-line path first, then three environment
 * variables in turn, with empty values passed over and the chosen folder created. Each row of a
 * table sets up one combination, and a single test expands it, applies it to the real environment
 * and compares the result. Because the environment belongs to the whole process, the fixture saves
 * the variables before each test and puts them back afterwards.
 */
#include "platform/storage/DataFolder.h"

#include "TempFolder.h"

#include <cstdlib>
#include <optional>

using platform::DataFolder;

namespace {

// saved_ follows this order, so the two are matched by index.
const char* const kVariables[] = {"CRUMBLO_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// nullptr: unset; "": set but empty; "@/x": x under the test's folder; anything else is used as is.
struct Case {
    const char* name;
    const char* cli;
    const char* crumbloDataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected; // under the test's folder
};

// The command-line and CRUMBLO_DATA_DIR values are used as they are; the other two get a subfolder
// added, as "@/xdg" becoming "xdg/crumblo" shows.
const Case kCases[] = {
    {"cli wins over everything", "@/cli", "@/env", "@/xdg", "@/home", "cli"},
    {"empty cli falls through to env", "", "@/env", "@/xdg", "@/home", "env"},
    {"env wins over xdg and home", nullptr, "@/env", "@/xdg", "@/home", "env"},
    {"empty env falls through to xdg", nullptr, "", "@/xdg", "@/home", "xdg/crumblo"},
    {"xdg wins over home", nullptr, nullptr, "@/xdg", "@/home", "xdg/crumblo"},
    {"empty xdg falls through to home", nullptr, nullptr, "", "@/home", "home/.local/share/crumblo"},
    {"relative xdg is ignored", nullptr, nullptr, "relative/xdg", "@/home", "home/.local/share/crumblo"},
    {"only home", nullptr, nullptr, nullptr, "@/home", "home/.local/share/crumblo"},
    {"nested cli folders are created", "@/a/b/c", nullptr, nullptr, "@/home", "a/b/c"},
};

class DataFolderTest : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        for (const char* name : kVariables) {
            // Copied into a string at once, since the pointer from getenv may not survive the
            // later setenv calls.
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) set(kVariables[i], saved_[i]);
        TempFolder::TearDown();
    }

    // Keeps unset and empty apart: nullptr gives nullopt, "" stays "". For "@/xdg" both leading
    // characters are cut, because joining root() with "/xdg" would discard root().
    std::optional<std::string> expand(const char* value) const {
        if (value == nullptr) return std::nullopt;
        std::string text = value;
        if (text.rfind("@/", 0) == 0) return (root() / text.substr(2)).string();
        return text;
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

private:
    // One entry per variable; nullopt means it was not set and is to be unset again.
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataFolderTest, ResolutionOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        set("CRUMBLO_DATA_DIR", expand(c.crumbloDataDir));
        set("XDG_DATA_HOME", expand(c.xdgDataHome));
        set("HOME", expand(c.home));
        std::optional<std::filesystem::path> cli;
        // An empty command-line value still arrives as a path, just an empty one, so resolve
        // itself has to skip it.
        if (auto value = expand(c.cli)) cli = *value;

        std::filesystem::path folder = DataFolder::resolve(cli);

        EXPECT_EQ(folder, root() / c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsReportedNotThrown) {
    writeText(root() / "file", "not a folder");
    // The parent is a regular file, so no folder can be made below it. The wanted path is still
    // returned, not a fallback, and callers learn of the failure only by its absence on disk.
    std::filesystem::path wanted = root() / "file" / "data";

    std::filesystem::path folder;
    EXPECT_NO_THROW(folder = DataFolder::resolve(wanted));

    EXPECT_EQ(folder, wanted);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
