/*
 * Drives the island base through scripted headless runs and checks the JSON dumps and the save
 * they leave. One test builds island 1 and starts the game again on the same folder; the other
 * damages the save between two runs and expects the base to be put right. The data folder is the
 * only link between runs, so it is removed last. Dumps are read after a run ends, each holding the
 * state at its place in the script. Object names and save keys count islands, parts and looks from
 * 1, while JSON indices and values count from 0.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {
// A missing or malformed file makes the parser throw, which ends the test as a failure instead of
// handing back an empty value.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Searches the dumped objects for an exact path and returns the active flag of the first match. An
// absent path is recorded as a failure as well as returning false; otherwise an EXPECT_FALSE on a
// mistyped or renamed object would pass unnoticed.
bool objectActive(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o["active"].get<bool>();
    ADD_FAILURE() << "no object " << path;
    return false;
}

// Turns a dumped amount into a plain number: mantissa 1.5 with exponent 2 gives 150. A double is
// precise enough for the small sums compared here.
double amount(const nlohmann::json& a) { return a["mantissa"].get<double>() * std::pow(10.0, a["exponent"].get<double>()); }

// What the player built on island 1: every part bought, the second in its second look.
void expectIslandOneBuilt(const nlohmann::json& base) {
    const nlohmann::json& island = base["stages"][0];
    EXPECT_TRUE(island["isStageUnLocked"].get<bool>());
    EXPECT_TRUE(island["isStageComplete"].get<bool>());
    EXPECT_EQ(island["percCompleteText"], "100 %");
    // Guards the indexing below. A fatal assertion returns from this helper only, so the calling
    // test carries on with its remaining checks.
    ASSERT_EQ(island["stageParts"].size(), 3u);
    // Selected looks are zero-based, so 1 for the middle part means its second look, the one
    // chosen with LookButton2.
    const int looks[] = {0, 1, 0};
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(island["stageParts"][p]["isUnlocked"].get<bool>()) << "part " << p + 1;
        EXPECT_EQ(island["stageParts"][p]["currentSelectPart"], looks[p]) << "part " << p + 1;
    }
    EXPECT_FALSE(base["stages"][1]["isStageUnLocked"].get<bool>());
    // Also zero-based: with island 1 complete, the next one to unlock is island 2, at index 1.
    EXPECT_EQ(base["stageToUnlock"], 1);
}
} // namespace

// From an empty data folder: earn, go to the base, drag along the row and back, buy island 1 and
// its three parts (the second in look 2), return to the level; then a second run on the same data
// shows the same base.
TEST(BaseRunTest, AnIslandBuiltInOneRunIsThereInTheNext) {
    // If an ASSERT below stops the test early, the removal at its end is skipped and the folder
    // stays behind with its dumps.
    auto dir = freshDataDir("base");
    const std::string d = dir.string() + "/";
    // The order of the commands matters. The arrived dump comes after the press but before the
    // first move, so it gives the camera position the drag starts from. The dragging dump comes
    // before the release, with the finger still down. The finger goes from y 1500 to 500, and the
    // later drag covers the same 1000 back, which is why the camera is expected where it began.
    auto script = writeScript(dir, "wait 1.5\n"
                                   "click StartButton\n"
                                   "give coins 1000\n"
                                   "wait 0.1\n"
                                   "click BallAmountButton\n"
                                   "click BallAmountButton\n"
                                   "click BallAmountButton\n"
                                   "give diamonds 100\n"
                                   "wait 0.1\n"
                                   "dump " + d + "level.json\n"
                                   "click BaseButton\n"
                                   "wait 1.4\n"
                                   "press 980 1500\n" // while the camera still snaps to island 1
                                   "wait 0.1\n"
                                   // Down the screen from the sky beside island 1: the row comes nearer.
                                   "dump " + d + "arrived.json\n"
                                   "move 980 1100\n"
                                   "wait 0.1\n"
                                   "move 980 500\n"
                                   "wait 0.1\n"
                                   "dump " + d + "dragging.json\n"
                                   "release\n"
                                   "wait 1.5\n"
                                   "dump " + d + "dragged.json\n"
                                   "drag 980 500 980 1500 0.5\n"
                                   "wait 1.5\n"
                                   "dump " + d + "back.json\n"
                                   "click BuyIsland1\n"
                                   "click BuyPart1-1\n"
                                   "click PlaceButton\n"
                                   "click BuyPart1-2\n"
                                   "click LookButton2\n"
                                   "click PlaceButton\n"
                                   "click BuyPart1-3\n"
                                   "dump " + d + "choosing.json\n"
                                   "click PlaceButton\n"
                                   "wait 1\n"
                                   "dump " + d + "built.json\n"
                                   "click BaseBackButton\n"
                                   "wait 2\n"
                                   "dump " + d + "returned.json\n"
                                   "quit\n");
    GameRun play = runGame("--headless --seed 3 --data-dir " + dir.string() + " --script " + script.string());
    ASSERT_EQ(play.exitCode, 0) << play.output;

    const nlohmann::json level = readJson(dir / "level.json");
    EXPECT_TRUE(objectActive(level, "Canvas/BaseButton/AlertMarker")) << "the coins left buy island 1";
    const nlohmann::json arrived = readJson(dir / "arrived.json");
    EXPECT_FALSE(objectActive(arrived, "Canvas"));
    EXPECT_TRUE(objectActive(arrived, "BaseCanvas"));
    EXPECT_TRUE(objectActive(arrived, "Base World/Island 1/FakeLand"));
    EXPECT_FALSE(objectActive(arrived, "Base World/Island 1/RealLand"));
    // The row of islands runs along z, so the third component alone measures how far the drag has
    // moved the camera.
    const double startZ = arrived["BaseManager"]["camera"]["position"][2].get<double>();

    const nlohmann::json dragging = readJson(dir / "dragging.json")["BaseManager"];
    EXPECT_TRUE(dragging["camera"]["isTouching"].get<bool>());
    EXPECT_GT(dragging["camera"]["position"][2].get<double>(), startZ + 11.0) << "past halfway to island 2";
    EXPECT_FALSE(dragging["stages"][0]["isStageActive"].get<bool>()) << "no buttons while the finger is down";
    const nlohmann::json dragged = readJson(dir / "dragged.json")["BaseManager"];
    // Released past halfway, the camera settles on the nearer island instead of springing back:
    // index 1 is island 2. Its buttons become active only now that the finger is up.
    EXPECT_EQ(dragged["minPointNum"], 1);
    EXPECT_FALSE(dragged["camera"]["isTouching"].get<bool>());
    EXPECT_TRUE(dragged["stages"][1]["isStageActive"].get<bool>());
    const nlohmann::json back = readJson(dir / "back.json")["BaseManager"];
    EXPECT_EQ(back["minPointNum"], 0);
    EXPECT_NEAR(back["camera"]["position"][2].get<double>(), startZ, 0.05);

    // Dumped between clicking BuyPart1-3 and PlaceButton, while a look is still being chosen. The
    // ordinary base interface and the way back are hidden until the part is placed, and the built
    // dump below shows BackPanel active again.
    const nlohmann::json choosing = readJson(dir / "choosing.json");
    EXPECT_FALSE(objectActive(choosing, "BaseCanvas/BaseUI"));
    EXPECT_FALSE(objectActive(choosing, "BaseCanvas/BackPanel"));

    const nlohmann::json built = readJson(dir / "built.json");
    expectIslandOneBuilt(built["BaseManager"]);
    EXPECT_EQ(built["BaseManager"]["minPointNum"], 1) << "the camera moved on to island 2";
    EXPECT_TRUE(objectActive(built, "Base World/Island 1/RealLand"));
    EXPECT_TRUE(objectActive(built, "Base World/Island 1/Part 2 Look 2"));
    EXPECT_FALSE(objectActive(built, "Base World/Island 1/Part 2 Look 1"));
    EXPECT_TRUE(objectActive(built, "BaseCanvas/BackPanel"));
    // 5 diamonds to begin with and 100 given make 105; the three parts take 5 + 10 + 15 = 30,
    // which leaves 75.
    EXPECT_DOUBLE_EQ(amount(built["UpgradeCalculate"]["playerDiamonds"]), 5 + 100 - (5 + 10 + 15));
    // Compares the total earned, not the balance, because buying the island lowers the balance.
    // The script gives no coins between these two dumps, so growth can only come from play.
    EXPECT_GT(amount(built["UpgradeCalculate"]["totalCoinsEarned"]), amount(arrived["UpgradeCalculate"]["totalCoinsEarned"]))
        << "the level's balls kept earning while the base was shown";

    const nlohmann::json returned = readJson(dir / "returned.json");
    EXPECT_TRUE(objectActive(returned, "Canvas"));
    EXPECT_FALSE(objectActive(returned, "BaseCanvas"));
    EXPECT_FALSE(objectActive(returned, "Base World/Island 1"));

    // The second run: the same base, restored from the save file.
    auto again = writeScript(dir, "wait 1.5\nclick BaseButton\nwait 2\ndump " + d + "restored.json\nquit\n");
    // No seed is passed this time: what is checked below has to come from the data folder, not
    // from repeating the first run.
    GameRun second = runGame("--headless --data-dir " + dir.string() + " --script " + again.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json restored = readJson(dir / "restored.json");
    expectIslandOneBuilt(restored["BaseManager"]);
    EXPECT_EQ(restored["BaseManager"]["minPointNum"], 1) << "the base opens on the first island still to build";
    EXPECT_TRUE(objectActive(restored, "Base World/Island 1/Part 2 Look 2"));
    EXPECT_TRUE(objectActive(restored, "Base World/Island 1/Part 3 Look 1"));

    // Logging is off because the output is parsed as JSON as a whole, and a stray log line would
    // break it.
    GameRun dump = runGame("--dump-save --log-level off --data-dir " + dir.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const nlohmann::json save = nlohmann::json::parse(dump.output);
    // Compares the whole record, so an additional or missing field fails as surely as a wrong
    // value; the order of the keys does not matter.
    EXPECT_EQ(save["base-island-1"]["Stage"],
              nlohmann::json::parse(R"({"$type": "Stage.SaveData", "isStageUnLocked_s": true, "isStageComplete_s": true})"));
    EXPECT_EQ(save["base-island-1-part-2"]["StageParts"]["currentSelectPart_s"], 1);
    // Island 2 was visited but not bought, and it still has a record of its own, saved as locked.
    EXPECT_EQ(save["base-island-2"]["Stage"]["isStageUnLocked_s"], false);
    std::filesystem::remove_all(dir);
}

// A damaged island record is logged, and the base it leaves is consistent.
TEST(BaseRunTest, ADamagedIslandRecordLeavesAConsistentBase) {
    auto dir = freshDataDir("base-damaged");
    const std::string d = dir.string() + "/";
    // Build island 1's first part, then damage the save: island 1 complete but locked, its first
    // part in a look that does not exist.
    auto build = writeScript(dir, "wait 1.5\ngive coins 1000\nclick BaseButton\nwait 1.5\nclick BuyIsland1\nclick BuyPart1-1\n"
                                  "click PlaceButton\nquit\n");
    // The save has to be written by the game before it can be damaged: the edits below change
    // fields of existing records and leave the rest of the file as it was.
    ASSERT_EQ(runGame("--headless --data-dir " + dir.string() + " --script " + build.string()).exitCode, 0);
    GameRun dump = runGame("--dump-save --log-level off --data-dir " + dir.string());
    nlohmann::json save = nlohmann::json::parse(dump.output);
    // Three kinds of damage follow: two flags that contradict each other, a look index out of
    // range, and a string where a boolean belongs.
    save["base-island-1"]["Stage"]["isStageUnLocked_s"] = false;
    save["base-island-1"]["Stage"]["isStageComplete_s"] = true;
    save["base-island-1-part-1"]["StageParts"]["currentSelectPart_s"] = 9;
    save["base-island-2"]["Stage"]["isStageUnLocked_s"] = "yes";
    // The save is stored as CBOR, so the edited JSON is encoded again and written in binary mode
    // to keep the bytes unchanged. The stream is a temporary that closes at the end of its
    // statement, so the file is complete before the next run opens it.
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(save);
    std::ofstream(dir / "save.txt", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    auto look = writeScript(dir, "wait 1.5\nclick BaseButton\nwait 2\ndump " + d + "damaged.json\nquit\n");
    GameRun run = runGame("--headless --data-dir " + dir.string() + " --script " + look.string());
    // Damaged records must not stop the game: the run still ends normally, and the problems appear
    // only as messages in its output.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("island 1 was saved as locked but complete"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("look 9"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("isStageUnLocked_s"), std::string::npos) << "the refused record is named: " << run.output;
    const nlohmann::json damaged = readJson(dir / "damaged.json");
    const nlohmann::json& island = damaged["BaseManager"]["stages"][0];
    // The contradiction is settled in favour of the part already bought: the island counts as
    // unlocked, and completeness follows from its parts. One of three is bought, which gives 33 %.
    EXPECT_TRUE(island["isStageUnLocked"].get<bool>());
    EXPECT_FALSE(island["isStageComplete"].get<bool>()) << "two of its parts are not bought";
    EXPECT_EQ(island["percCompleteText"], "33 %");
    // Island 1 is unfinished, so the index stays at 0, where the fully built base above has 1.
    EXPECT_EQ(damaged["BaseManager"]["stageToUnlock"], 0);
    // The look that does not exist falls back to the first one, so the bought part is still shown.
    // The second part is offered for sale again.
    EXPECT_TRUE(objectActive(damaged, "Base World/Island 1/Part 1 Look 1"));
    EXPECT_TRUE(objectActive(damaged, "BaseWorldCanvas/Island 1 Buttons/Part 1-2/BuyPart1-2"));
    // The refused record leaves island 2 locked; the string "yes" is not taken as true.
    EXPECT_FALSE(damaged["BaseManager"]["stages"][1]["isStageUnLocked"].get<bool>());
    std::filesystem::remove_all(dir);
}
