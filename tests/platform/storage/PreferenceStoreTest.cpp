/*
 * Checks that integers, floats and strings given to a PreferenceStore come back from its JSON file
 * with their types, and that damage to the file costs as little as possible. The persistence tests
 * change one store on prefs() and then build another on the same path, so the values they compare
 * have been through the disk. Scopes matter: leaving one destroys its store, and destruction
 * writes pending changes. The damage tests write raw bytes first, then look at the load report,
 * the surviving values and the files set aside next to the original.
 */
#include "platform/storage/PreferenceStore.h"

#include "TempFolder.h"

#include <cmath>
#include <limits>

#include <sys/stat.h>

using platform::PreferenceStore;
using ::testing::HasSubstr;

namespace {

class PreferenceStoreTest : public TempFolder {
protected:
    std::filesystem::path prefs() const { return root() / "prefs.json"; }

    // The files the store moved or copied aside.
    std::vector<std::string> asideNames() const {
        std::vector<std::string> names;
        // rfind limited to position 0 can match only at the start of the name, so this is a prefix
        // test and prefs.json itself is not counted.
        for (const auto& name : namesIn(root()))
            if (name.rfind("prefs.json.corrupt-", 0) == 0) names.push_back(name);
        return names;
    }
    // at(0) throws when nothing was set aside, so a test that forgot to check the count still
    // fails instead of reading a path that does not exist.
    std::string asideContent() const { return readText(root() / asideNames().at(0)); }
};

TEST_F(PreferenceStoreTest, ValuesAndTheirTypesSurviveARestart) {
    {
        PreferenceStore store(prefs());
        store.setInt("currentLevel", 51);
        store.setInt("min", std::numeric_limits<int>::min());
        store.setFloat("volume", 0.1f);
        // Text with a fixed six decimals would turn this value into zero.
        store.setFloat("tiny", 1e-30f);
        // JSON has no number for NaN or infinity, so these two need some other form in the file
        // and must still come back as floats.
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("minusInf", -std::numeric_limits<float>::infinity());
        store.setString("Last_Login", "05/03/2024 06:07:08");
        // Holds a two-byte UTF-8 character, quotes and a newline; JSON requires the last two kinds
        // to be escaped.
        store.setString("unicode", "caf\xc3\xa9 \"quoted\"\n");
        ASSERT_TRUE(store.save()) << store.lastError();
    }
    PreferenceStore store(prefs());

    EXPECT_TRUE(store.loadReport().empty());
    EXPECT_EQ(store.getInt("currentLevel"), 51);
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_EQ(store.getFloat("tiny"), 1e-30f);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_EQ(store.getFloat("minusInf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getString("Last_Login"), "05/03/2024 06:07:08");
    EXPECT_EQ(store.getString("unicode"), "caf\xc3\xa9 \"quoted\"\n");
    EXPECT_TRUE(store.hasKey("currentLevel"));
    EXPECT_FALSE(store.hasKey("levelPathNumber"));
    EXPECT_EQ(store.getInt("levelPathNumber", 1), 1);
    EXPECT_EQ(store.getString("missing", "none"), "none");
}

TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    PreferenceStore store;
    store.setInt("n", 3);
    store.setString("s", "7");
    store.setFloat("f", 2.0f);

    // The stored 3 would fit a float exactly, yet no conversion is made: a key of another type is
    // answered like a missing one. The same goes for the text "7" read as an int below.
    EXPECT_EQ(store.getFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("n", "def"), "def");
    EXPECT_EQ(store.getInt("s", -1), -1);
    EXPECT_EQ(store.getInt("f", -1), -1);

    store.setString("n", "now text"); // a set of another type replaces the value
    EXPECT_EQ(store.getInt("n", -1), -1);
    EXPECT_EQ(store.getString("n"), "now text");
}

TEST_F(PreferenceStoreTest, DeletesArePersisted) {
    {
        PreferenceStore store(prefs());
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        store.deleteKey("b");
        // Deleting an unknown key must neither fail nor disturb the entries around it.
        store.deleteKey("never there");
        store.save();
    }
    {
        PreferenceStore store(prefs());
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        store.deleteAll();
        store.save();
    }
    PreferenceStore store(prefs());
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
}

TEST_F(PreferenceStoreTest, ChangesReachTheDiskOnSaveOnDestructionOrAtOnceWithAutoSave) {
    PreferenceStore first(prefs());
    first.setInt("currentLevel", 2);
    EXPECT_TRUE(first.dirty());
    // Each temporary store loads the file anew, so it sees only what has been written, whatever
    // `first` holds in memory.
    EXPECT_FALSE(PreferenceStore(prefs()).hasKey("currentLevel")); // not written yet

    first.setAutoSave(true); // writes what is pending
    EXPECT_FALSE(first.dirty());
    EXPECT_EQ(PreferenceStore(prefs()).getInt("currentLevel"), 2);

    first.setInt("levelPathNumber", 3);
    EXPECT_EQ(PreferenceStore(prefs()).getInt("levelPathNumber"), 3);

    {
        PreferenceStore closing(prefs());
        // Neither save() nor auto-save is used on this store, so only its destruction can bring
        // the value to the disk.
        closing.setInt("hapticSettings", 1);
    }
    EXPECT_EQ(PreferenceStore(prefs()).getInt("hapticSettings"), 1);
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreAndIsNotCreatedUntilSaved) {
    PreferenceStore store(prefs());
    EXPECT_TRUE(store.loadReport().empty());
    EXPECT_FALSE(store.hasKey("currentLevel"));
    EXPECT_TRUE(namesIn(root()).empty());
}

TEST_F(PreferenceStoreTest, InMemoryStoreNeverTouchesTheDisk) {
    PreferenceStore store;
    store.setAutoSave(true);
    store.setInt("k", 4);
    // With no file behind the store there is nothing to write, and that counts as success.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.getInt("k"), 4);
    EXPECT_TRUE(store.file().empty());
}

struct DamagedFile {
    const char* name;
    // A std::string rather than a C string because the first case contains a zero byte: its length
    // of 6 is passed explicitly so that the byte after the zero is kept.
    std::string bytes;
    const char* problem; // part of the report
};

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const DamagedFile cases[] = {
        {"garbage bytes", std::string("\x89PNG\0\xff", 6), "not valid JSON"},
        {"empty file", "", "not valid JSON"},
        {"cut short", R"({"currentLevel": {"type": "int", "val)", "not valid JSON"},
        {"array", R"([{"type": "int", "value": 1}])", "array"},
        {"number", "7", "number"},
        // The parser throws a different exception for a number it cannot hold.
        {"number beyond the double range", R"({"currentLevel": {"type": "int", "value": 1e400}})", "1e400"},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder, or files set aside by earlier cases would be counted
        // below.
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(root());
        writeText(prefs(), c.bytes);

        PreferenceStore store(prefs());

        EXPECT_FALSE(store.hasKey("currentLevel"));
        ASSERT_EQ(store.loadReport().size(), 1u);
        EXPECT_THAT(store.loadReport()[0], HasSubstr(c.problem));
        ASSERT_EQ(asideNames().size(), 1u);
        EXPECT_EQ(asideContent(), c.bytes);
        // The damaged file was moved, not copied, so its path is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(prefs()));

        store.setInt("currentLevel", 1); // the store goes on working
        EXPECT_TRUE(store.save()) << store.lastError();
        EXPECT_EQ(PreferenceStore(prefs()).getInt("currentLevel"), 1);
    }
}

TEST_F(PreferenceStoreTest, SomethingOtherThanAFileIsMovedAsideWithoutBlocking) {
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a folder");
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(root());
        // Opening a pipe for reading normally waits for a writer, so a store that opened the path
        // before looking at its type would hang here.
        if (pipe) ASSERT_EQ(::mkfifo(prefs().c_str(), 0644), 0); // nobody ever writes to it
        else std::filesystem::create_directory(prefs());

        PreferenceStore store(prefs());

        ASSERT_EQ(store.loadReport().size(), 1u);
        EXPECT_THAT(store.loadReport()[0], HasSubstr("not a regular file"));
        EXPECT_EQ(asideNames().size(), 1u);
        store.setInt("k", 1);
        EXPECT_TRUE(store.save()) << store.lastError();
        EXPECT_EQ(PreferenceStore(prefs()).getInt("k"), 1);
    }
}

TEST_F(PreferenceStoreTest, BadEntriesAreSkippedAndGoodOnesKept) {
    // Nested far deeper than the stack would allow a recursive print of it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Three entries are good and ten are bad. 4294967296 is 2^32, too big for a 32-bit int; 1e300
    // fits a double but not a float, whose limit is about 3.4e38. The float written as plain 3 is
    // good: a whole number is accepted for a float, while 1.5 is refused for an int.
    const std::string original = R"({
        "deep": {"type": "int", "value": )" + deep + R"(},
        "currentLevel": {"type": "int", "value": 12},
        "volume": {"type": "float", "value": 3},
        "Last_Login": {"type": "string", "value": "yesterday"},
        "textAsInt": {"type": "int", "value": "12"},
        "fraction": {"type": "int", "value": 1.5},
        "tooBig": {"type": "int", "value": 4294967296},
        "hugeFloat": {"type": "float", "value": 1e300},
        "numberAsText": {"type": "string", "value": 5},
        "oddType": {"type": "bool", "value": true},
        "noValue": {"type": "int"},
        "noType": {"value": 1},
        "bare": 5
    })";
    writeText(prefs(), original);

    PreferenceStore store(prefs());

    EXPECT_EQ(store.getInt("currentLevel"), 12);
    EXPECT_EQ(store.getFloat("volume"), 3.0f);
    EXPECT_EQ(store.getString("Last_Login"), "yesterday");
    const std::vector<std::string> bad = {"deep",         "textAsInt", "fraction", "tooBig", "hugeFloat",
                                          "numberAsText", "oddType",   "noValue",  "noType", "bare"};
    ASSERT_EQ(store.loadReport().size(), bad.size());
    for (const std::string& key : bad) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        bool reported = false;
        // The quotes around the key keep it from matching as part of a longer word in the report.
        for (const auto& line : store.loadReport()) reported = reported || line.find("'" + key + "'") != std::string::npos;
        EXPECT_TRUE(reported) << key;
    }
    // The exact original is kept aside and the file now holds only the good entries.
    ASSERT_EQ(asideNames().size(), 1u);
    EXPECT_EQ(asideContent(), original);
    // The first store is still alive and save() was not called, so the cleaned file was written
    // during loading. This second load finds nothing to report and sets no further copy aside.
    PreferenceStore reread(prefs());
    EXPECT_TRUE(reread.loadReport().empty());
    EXPECT_EQ(reread.getInt("currentLevel"), 12);
    EXPECT_EQ(asideNames().size(), 1u);
}

} // namespace
