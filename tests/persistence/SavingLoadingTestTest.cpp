/*
 * Runs the save store against real files in a temporary folder, with a small scene in place of the
 * game. A typical test prepares or saves a file, calls newRun to drop the engine, adds a store and
 * ledgers again, and wakes them all, which is when the store restores. The checks then look at the
 * ledgers, the log and the files beside save.txt: the .bak backup and the .corrupt- copies.
 * Pointers to stores and ledgers die with their engine, so they must be fetched anew after each
 * newRun. The rule behind most cases is that a failed read or write must not cost the player the
 * last good data.
 */
#include <gmock/gmock.h>

#include <random>
#include <regex>
#include <set>

#include "persistence/GroupAssisgnRandomName.h"
#include "persistence/SaveStoreScene.h"
#include "platform/storage/AtomicFile.h"

using namespace platform;
using ::testing::HasSubstr;

namespace {
// Remembers what the ledger held when the scene's first start ran.
class StartProbe : public Component {
public:
    // Holds the balance seen at start, not the current one, so a restore that came later would
    // show as a difference.
    BigValue coinsAtStart;

protected:
    void start() override { coinsAtStart = UpgradeCalculate::Instance->playerCoins; }
};

// Clears the write fault hook however a test ends.
struct FaultHookGuard {
    // The hook is global to AtomicFile, so one left behind would go on failing or counting writes
    // in later tests. Lambdas passed here capture locals by reference; declare those locals before
    // the guard so that they outlive the hook.
    explicit FaultHookGuard(AtomicFile::FaultHook hook) { AtomicFile::setFaultHook(std::move(hook)); }
    ~FaultHookGuard() { AtomicFile::setFaultHook(nullptr); }
};

// Lets the cases of one table share the test's folder without seeing each other's backups and
// copies. It does not recurse: a subfolder with content would make remove throw.
void clearFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
}

// The prefix has to match at position 0, so "save.txt.corrupt-" does not pick up
// "save.txt.bak.corrupt-" and the two kinds of copy are counted apart. The order of the names is
// whatever the folder iteration gives, so rely on it only when at most one name is expected.
std::vector<std::string> namesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
    return names;
}
} // namespace

// Checks a full round trip and its timing: the values must be in place after waking, before the
// first tick lets any start run.
TEST_F(SaveStoreTest, SavedLedgerIsRestoredWhenTheSceneWakesBeforeAnythingStarts) {
    SavingLoadingTest* store = addStore();
    UpgradeCalculate* a = ledgerOn("ledger-1");
    wakeAll();
    a->playerCoins = BigValue::FromParts(4.5, 300);
    a->playerDiamonds = BigValue(77);
    // 9.25 with exponent 1000 is far above the largest double, about 1.8e308, so it survives only
    // if mantissa and exponent are stored apart.
    a->totalCoinsEarned = BigValue::FromParts(9.25, 1000);
    // The eight levels and counts all differ, so two fields swapped in saving or loading would be
    // noticed.
    a->Level_Multiplier = 3;
    a->Level_Offline = 2;
    a->Level_DiamondChance = 4;
    a->Level_ballAmount = 5;
    a->Level_ballSize = 6;
    a->Level_ballSpeed = 7;
    a->Level_ballDamage = 8;
    a->hasPlayedTimes = 9;
    ASSERT_TRUE(store->SaveData());
    EXPECT_EQ(store->SavePath(), saveFile().string());

    const nlohmann::json record = fileGraph(saveFile())["ledger-1"]["UpgradeCalculate"];
    EXPECT_EQ(record["$type"], "UpgradeCalculate.SaveData");
    EXPECT_EQ(record["totalCoinsEarned_s"], (nlohmann::json{{"mantissa", 9.25}, {"exponent", 1000}}));

    newRun();
    // Created first, so the probe comes ahead of the store and the ledger in the scene; its start
    // must still see the restored 4.5e300.
    auto* probe = engine->activeScene().createObject("Probe").addComponent<StartProbe>();
    addStore(); // before the ledger's object: the wake-time restore still reaches it
    UpgradeCalculate* b = ledgerOn("ledger-1");
    wakeAll();
    engine->tick(0.02f);
    EXPECT_EQ(probe->coinsAtStart, BigValue::FromParts(4.5, 300));
    EXPECT_EQ(b->playerCoins, BigValue::FromParts(4.5, 300));
    EXPECT_EQ(b->playerDiamonds, BigValue(77));
    EXPECT_EQ(b->totalCoinsEarned, BigValue::FromParts(9.25, 1000));
    EXPECT_EQ((std::vector<int>{b->Level_Multiplier, b->Level_Offline, b->Level_DiamondChance, b->Level_ballAmount,
                                b->Level_ballSize, b->Level_ballSpeed, b->Level_ballDamage, b->hasPlayedTimes}),
              (std::vector<int>{3, 2, 4, 5, 6, 7, 8, 9}));
    // The test never sets MultiplierValue. It has to equal 1.3f exactly, and that float widened to
    // double reads 1.2999999523162842.
    EXPECT_EQ(static_cast<double>(b->MultiplierValue), 1.2999999523162842);
}

// An inactive object is left out of the file altogether, rather than written with default values.
TEST_F(SaveStoreTest, FirstSaveHoldsExactlyTheActiveEntities) {
    SavingLoadingTest* store = addStore();
    ledgerOn("awake");
    ledgerOn("asleep", false);
    wakeAll();
    ASSERT_TRUE(store->SaveData());
    nlohmann::json graph = fileGraph(saveFile());
    ASSERT_EQ(graph.size(), 1u);
    EXPECT_TRUE(graph.contains("awake"));
    EXPECT_FALSE(std::filesystem::exists(backupFile())); // nothing to back up yet
}

// A save merges into what the file already holds. Three kinds of data have no live owner here:
// ghost has no object in the scene, asleep has an inactive one, and awake carries a record for a
// component it lacks. All must come through unchanged, including the plain 5 under ghost, which is
// not a record at all.
TEST_F(SaveStoreTest, SavesKeepEntriesOfAbsentInactiveAndUnknownObjectsUntouched) {
    const nlohmann::json ghost = {
        {"Leaderboard",
         {{"$type", "Leaderboard.SaveData"},
          {"highscoreEntries_s", {{{"score", {{"mantissa", 1.5}, {"exponent", 9}}}, {"name", "Ann"}}}}}},
        {"Something", 5},
    };
    const nlohmann::json mission = {{"$type", "Mission_Upgrade.SaveData"}, {"Level_Upgrade_s", 3}, {"currentAmount_s", 2}};
    writeText(saveFile(), cbor({{"ghost", ghost},
                                {"asleep", {{"UpgradeCalculate", ledgerRecord(7)}}},
                                {"awake", {{"UpgradeCalculate", ledgerRecord(1)}, {"Mission_Upgrade", mission}}}}));

    SavingLoadingTest* store = addStore();
    UpgradeCalculate* awake = ledgerOn("awake");
    UpgradeCalculate* asleep = ledgerOn("asleep", false);
    wakeAll();
    EXPECT_EQ(awake->playerCoins, BigValue(1));
    EXPECT_EQ(asleep->playerCoins, BigValue(0)); // inactive objects are not restored either

    // The first pass saves over the prepared file, the second over a file the store wrote itself,
    // so entries must survive both. The 999 given to the sleeping ledger must not reach the file,
    // which keeps its 7.
    for (int coins : {50, 60}) {
        awake->playerCoins = BigValue(coins);
        asleep->playerCoins = BigValue(999);
        ASSERT_TRUE(store->SaveData());
        nlohmann::json graph = fileGraph(saveFile());
        EXPECT_EQ(graph["ghost"], ghost);
        EXPECT_EQ(graph["asleep"]["UpgradeCalculate"], ledgerRecord(7));
        // Amounts are stored with a mantissa below ten: 50 becomes 5.0 and 60 becomes 6.0, each
        // with exponent 1.
        EXPECT_EQ(graph["awake"]["UpgradeCalculate"]["playerCoins_s"]["mantissa"], coins / 10.0);
        EXPECT_EQ(graph["awake"]["Mission_Upgrade"], mission); // a class this object does not carry
    }
    // The backup trails by one save: after saving 50 and then 60 it holds the 50.
    EXPECT_EQ(fileGraph(backupFile())["awake"]["UpgradeCalculate"]["playerCoins_s"]["mantissa"], 5.0);
}

// Pausing saves, resuming does not, and quitting saves once more, so the count goes 1, 1, 2.
TEST_F(SaveStoreTest, PauseThenResumeWritesOnceAndQuitSavesWithItsLogLine) {
    int writes = 0;
    // Used as a spy here: returning 0 lets each step go ahead. Rename is the step that puts a new
    // file in place, and the path test leaves out writes of the backup, so each finished save
    // counts once.
    FaultHookGuard spy([&](AtomicFile::WriteStep step, const std::filesystem::path& file) {
        if (step == AtomicFile::WriteStep::Rename && file == saveFile()) ++writes;
        return 0;
    });
    addStore();
    ledgerOn("a");
    wakeAll();
    testing::internal::CaptureStderr();
    engine->sendPause(true);
    EXPECT_EQ(writes, 1);
    engine->sendPause(false);
    EXPECT_EQ(writes, 1);
    engine->sendQuit();
    EXPECT_EQ(writes, 2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("data saved"));
    EXPECT_THAT(log, testing::ContainsRegex("Application ending after [0-9.e+-]+ seconds\\.\\.\\.DATA SAVED"));
}

// Covers files that cannot be used as a whole, whether the bytes do not decode or decode to
// something other than a map. The damaged file must be kept byte for byte under another name, and
// the game goes on from the backup.
TEST_F(SaveStoreTest, ADamagedFileIsMovedAsideAndTheBackupRestored) {
    const std::string good = cbor({{"a", {{"UpgradeCalculate", ledgerRecord(42)}}}, {"ghost", {{"X", 1}}}});
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(256, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The list and text rows are valid CBOR and fail only because the top level must be a map. The
    // last row gives its length explicitly, since a plain C string would end at the first zero
    // byte.
    const std::vector<Case> cases{
        {"truncated", good.substr(0, good.size() - 5)},
        {"random bytes", noise},
        {"empty", ""},
        {"a list at the top", cbor(nlohmann::json::array({1, 2}))},
        {"a text at the top", cbor("save")},
        {"JSON text", nlohmann::json{{"a", 1}}.dump()},
        {"nested deeper than any record", std::string(100000, '\x81') + '\x00'},
        {"a huge declared list", std::string("\x9b\x40\x00\x00\x00\x00\x00\x00\x00\x00", 10)},
    };
    for (const Case& c : cases) {
        clearFolder(root());
        writeText(backupFile(), good);
        writeText(saveFile(), c.bytes);

        newRun();
        SavingLoadingTest* store = addStore();
        UpgradeCalculate* a = ledgerOn("a");
        const std::string log = wakeLogged();
        EXPECT_EQ(a->playerCoins, BigValue(42)) << c.name;
        EXPECT_THAT(log, HasSubstr(saveFile().string() + " is damaged")) << c.name;
        auto aside = namesStartingWith(root(), "save.txt.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(readText(root() / aside[0]), c.bytes) << c.name;

        // The next save must build on the backup's content, not on an empty graph: ghost, known
        // only from the backup, has to appear in the new file beside the 43 coins, stored as 4.3.
        a->playerCoins = BigValue(43);
        ASSERT_TRUE(store->SaveData()) << c.name;
        nlohmann::json graph = fileGraph(saveFile());
        EXPECT_EQ(graph["ghost"], (nlohmann::json{{"X", 1}})) << c.name;
        EXPECT_EQ(graph["a"]["UpgradeCalculate"]["playerCoins_s"]["mantissa"], 4.3) << c.name;
        EXPECT_EQ(readText(backupFile()), good) << c.name; // the only good copy was not replaced
        EXPECT_EQ(readText(root() / aside[0]), c.bytes) << c.name;
    }
}

// With both files unusable the ledger keeps its starting balance of 0, and both files are kept
// aside for a later rescue.
TEST_F(SaveStoreTest, WithNoReadableBackupTheGameStartsFreshAndTheDamagedFileStaysAside) {
    const std::string damaged = cbor({{"a", {{"UpgradeCalculate", ledgerRecord(42)}}}}).substr(0, 20);
    writeText(saveFile(), damaged);
    writeText(backupFile(), "not cbor");
    SavingLoadingTest* store = addStore();
    UpgradeCalculate* a = ledgerOn("a");
    testing::internal::CaptureStderr();
    wakeAll();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("no readable save file"));
    EXPECT_EQ(a->playerCoins, BigValue(0));

    // Two saves are needed: the first has no save file to back up, the second copies the first
    // one's file to the backup. Neither may add another .corrupt- file or touch the ones already
    // there.
    ASSERT_TRUE(store->SaveData());
    ASSERT_TRUE(store->SaveData());
    ASSERT_EQ(namesStartingWith(root(), "save.txt.corrupt-").size(), 1u);
    ASSERT_EQ(namesStartingWith(root(), "save.txt.bak.corrupt-").size(), 1u);
    EXPECT_EQ(readText(root() / namesStartingWith(root(), "save.txt.corrupt-")[0]), damaged);
    EXPECT_EQ(readText(root() / namesStartingWith(root(), "save.txt.bak.corrupt-")[0]), "not cbor");
    EXPECT_TRUE(fileGraph(backupFile()).contains("a"));
}

// Here the file decodes but one entry is bad, so the loss is limited to that record: b still gets
// its 5 coins.
TEST_F(SaveStoreTest, ABadRecordIsLoggedAndSkippedTheRestRestoredAndTheFileCopiedAside) {
    // Starts from a valid record with 3 coins and lets the caller break one thing, so the logged
    // reason can only come from that change.
    auto with = [](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json r = ledgerRecord(3);
        change(r);
        return nlohmann::json{{"UpgradeCalculate", r}};
    };
    struct Case {
        nlohmann::json entry;
        const char* logged;
    };
    // The NaN row is possible because CBOR can store NaN; written as JSON text it would turn into
    // null.
    const std::vector<Case> cases{
        {with([](auto& r) { r["playerCoins_s"] = "lots"; }), "UpgradeCalculate.SaveData: playerCoins_s: not an amount"},
        {with([](auto& r) { r["Level_Offline_s"] = 1.5; }), "Level_Offline_s: not a whole number"},
        {with([](auto& r) { r.erase("Level_Offline_s"); }), "Level_Offline_s: missing"},
        {with([](auto& r) { r["playerDiamonds_s"]["mantissa"] = -3.0; }), "playerDiamonds_s: negative"},
        {with([](auto& r) { r["playerCoins_s"]["mantissa"] = NAN; }), "playerCoins_s: its mantissa is not a finite"},
        {with([](auto& r) { r["totalCoinsEarned_s"]["exponent"] = UINT64_MAX; }), "totalCoinsEarned_s: its exponent"},
        {with([](auto& r) { r.erase("$type"); }), "bad record: no text $type"},
        {with([](auto& r) { r["$type"] = "System.Diagnostics.Process"; }), "unknown record type System.Diagnostics.Process"},
        {{{"UpgradeCalculate", {1, 2}}}, "not a record"},
        {17, "entry a is a number, not a map of components"},
    };
    for (const Case& c : cases) {
        clearFolder(root());
        const std::string bytes = cbor({{"a", c.entry}, {"b", {{"UpgradeCalculate", ledgerRecord(5)}}}});
        writeText(saveFile(), bytes);

        newRun();
        addStore();
        UpgradeCalculate* a = ledgerOn("a");
        UpgradeCalculate* b = ledgerOn("b");
        const std::string log = wakeLogged();
        EXPECT_THAT(log, HasSubstr(saveFile().string())) << c.logged;
        EXPECT_THAT(log, HasSubstr(c.logged));
        // The whole record is dropped, not just the bad field: where only Level_Offline_s is
        // wrong, the valid 3 coins are not restored either. 0 coins and a ball damage of 1 are
        // what a ledger holds when nothing was restored.
        EXPECT_EQ(a->playerCoins, BigValue(0)) << c.logged;
        EXPECT_EQ(a->Level_ballDamage, 1) << c.logged;
        EXPECT_EQ(b->playerCoins, BigValue(5)) << c.logged;
        // Unlike a file that cannot be decoded, this one is copied rather than moved: the same
        // bytes must be found both under the .corrupt- name and in save.txt.
        auto copies = namesStartingWith(root(), "save.txt.corrupt-");
        ASSERT_EQ(copies.size(), 1u) << c.logged;
        EXPECT_EQ(readText(root() / copies[0]), bytes) << c.logged;
        EXPECT_EQ(readText(saveFile()), bytes) << c.logged; // still the save file until the next save
    }
}

// Follows one file through three starts: repaired and copied aside, repaired again without a
// second copy, then read without any repair once a save has written the corrected value.
TEST_F(SaveStoreTest, AnOutOfRangeFieldIsRepairedTheRestOfItsRecordRestoredAndTheFileCopiedAsideOnce) {
    struct Case {
        const char* field;
        int stored;
        int saved; // what the next save writes
    };
    // Each stored level lies outside 0 to 10000 and moves to the nearer end, so 10001 is saved as
    // 10000 and -5 as 0.
    const Case cases[] = {
        {"Level_Multiplier_s", -3, 1}, // repaired to 0, then raised by the ledger to its first level
        {"Level_ballAmount_s", -5, 0},
        {"Level_ballSize_s", 10001, 10000},
        {"Level_ballDamage_s", 2147483647, 10000},
    };
    for (const Case& c : cases) {
        clearFolder(root());
        nlohmann::json record = ledgerRecord(300);
        // A second sign, besides the 300 coins, that the fields around the bad one are kept. No
        // row of the table uses this field.
        record["Level_ballSpeed_s"] = 7;
        record[c.field] = c.stored;
        const std::string bytes = cbor({{"a", {{"UpgradeCalculate", record}}}});
        writeText(saveFile(), bytes);

        newRun();
        SavingLoadingTest* store = addStore();
        UpgradeCalculate* a = ledgerOn("a");
        const std::string log = wakeLogged();
        EXPECT_THAT(log, HasSubstr(saveFile().string() + ": a/UpgradeCalculate: repaired UpgradeCalculate.SaveData: " +
                                   c.field + ": " + std::to_string(c.stored)))
            << c.field;
        EXPECT_EQ(a->playerCoins, BigValue(300)) << c.field;
        EXPECT_EQ(a->Level_ballSpeed, 7) << c.field;
        auto copies = namesStartingWith(root(), "save.txt.corrupt-");
        ASSERT_EQ(copies.size(), 1u) << c.field;
        EXPECT_EQ(readText(root() / copies[0]), bytes) << c.field;

        // Started again before any save: the same field is repaired, and the copy made is enough.
        newRun();
        store = addStore();
        a = ledgerOn("a");
        wakeAll();
        EXPECT_EQ(a->playerCoins, BigValue(300)) << c.field;
        // The names are compared, not just counted, so replacing the copy with one of another name
        // would fail too.
        EXPECT_EQ(namesStartingWith(root(), "save.txt.corrupt-"), copies) << c.field;

        ASSERT_TRUE(store->SaveData()) << c.field;
        EXPECT_EQ(fileGraph(saveFile())["a"]["UpgradeCalculate"][c.field], c.saved) << c.field;
        // The third start proves that the repair reached the file: a level still out of range
        // would be logged as repaired again.
        newRun();
        addStore();
        a = ledgerOn("a");
        testing::internal::CaptureStderr();
        wakeAll();
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(HasSubstr("repaired"))) << c.field;
        EXPECT_EQ(a->playerCoins, BigValue(300)) << c.field;
        EXPECT_EQ(namesStartingWith(root(), "save.txt.corrupt-").size(), 1u) << c.field;
    }
}

// Fails each step of an atomic write in turn, once for the save file and once for the backup,
// twelve cases in all, and then starts a new run to see which data can be read.
TEST_F(SaveStoreTest, ASaveCutShortAtAnyStepLeavesTheLastGoodDataReadable) {
    using Step = AtomicFile::WriteStep;
    struct Case {
        Step step;
        bool backup; // the step fails while refreshing the backup rather than the save file
        // Both the expected result of SaveData and the key to the next run's balance: 3 when true,
        // 2 when false.
        bool saved;
    };
    std::vector<Case> cases;
    for (Step step : {Step::CreateTemp, Step::WriteTemp, Step::SyncTemp, Step::CloseTemp, Step::Rename, Step::SyncFolder}) {
        // Only a folder that cannot be flushed still counts as saved: the new file is in place.
        cases.push_back({step, false, step == Step::SyncFolder});
        // An old backup is still good data: the save goes on.
        cases.push_back({step, true, true});
    }
    for (const Case& c : cases) {
        const std::string label = std::to_string(static_cast<int>(c.step)) + (c.backup ? " of the backup" : " of the save");
        clearFolder(root());
        newRun();
        SavingLoadingTest* store = addStore();
        UpgradeCalculate* a = ledgerOn("a");
        wakeAll();
        // Two good saves first, so that both the save file and the backup exist and the third save
        // has a backup to refresh.
        a->playerCoins = BigValue(1);
        ASSERT_TRUE(store->SaveData());
        a->playerCoins = BigValue(2);
        ASSERT_TRUE(store->SaveData());

        a->playerCoins = BigValue(3);
        const std::filesystem::path target = c.backup ? backupFile() : saveFile();
        {
            // The hook is given the final path at every step, not the temporary one, so comparing
            // with target picks the right write. A nonzero result is the error the step fails
            // with. The inner block removes the hook before the next run begins.
            FaultHookGuard fault([&](Step step, const std::filesystem::path& file) { return step == c.step && file == target ? EIO : 0; });
            EXPECT_EQ(store->SaveData(), c.saved) << label;
        }
        // A failed write must clean up after itself; otherwise each failure would leave another
        // temporary file in the player's folder.
        EXPECT_TRUE(namesStartingWith(root(), "save.txt.tmp-").empty()) << label;
        EXPECT_TRUE(namesStartingWith(root(), "save.txt.bak.tmp-").empty()) << label;

        newRun();
        addStore();
        UpgradeCalculate* restored = ledgerOn("a");
        wakeAll();
        EXPECT_EQ(restored->playerCoins, BigValue(c.saved ? 3 : 2)) << label;
        // No .corrupt- file means that the new run found save.txt whole, so the failed write never
        // touched it.
        EXPECT_TRUE(namesStartingWith(root(), "save.txt.corrupt-").empty()) << label;
    }
}

// Ids are the keys of the save file, so two objects with the same id would share one entry. The
// scene is never woken; assignRandomNames is called directly.
TEST_F(SaveStoreTest, GeneratedIdsAreRandomVersion4Uuids) {
    GameObject& group = engine->activeScene().createObject("Group");
    auto* assign = group.addComponent<GroupAssisgnRandomName>();
    std::vector<SaveableEntity*> entities;
    for (int i = 0; i < 20; ++i) {
        entities.push_back(engine->activeScene().createObject("E").addComponent<SaveableEntity>());
        assign->saveableEntities.push_back(entities.back());
    }
    assign->assignRandomNames();
    // In a version 4 UUID the third group starts with the version digit 4, and the fourth with 8,
    // 9, a or b, whose top two bits are 10. The letters must be lower case.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    // A set drops duplicates, so its size equals the number of entities only if every id is
    // different.
    std::set<std::string> seen;
    for (SaveableEntity* e : entities) {
        EXPECT_TRUE(std::regex_match(e->ID(), uuid)) << e->ID();
        seen.insert(e->ID());
    }
    EXPECT_EQ(seen.size(), entities.size());
}
