// A save and a load of a full save file: the ledger plus the records of a well-advanced game
// (leaderboard, gallery, missions, islands and their parts), about a hundred entries. A save runs
// on every pause and won level and blocks the main thread, so it should stay within a frame or
// two (the two fsyncs of the atomic writes dominate on a real device).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/UpgradeCalculate.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveableEntity.h"
#include "persistence/SavingLoadingTest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/AtomicFile.h"

using namespace platform;

namespace {

nlohmann::json amount(double mantissa, std::int64_t exponent) { return {{"mantissa", mantissa}, {"exponent", exponent}}; }

// The entries the other saved components of a late game would leave in the file.
nlohmann::json lateGameEntries() {
    nlohmann::json graph = nlohmann::json::object();
    nlohmann::json board = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) board.push_back({{"score", amount(1.0 + i % 9, 10 + i)}, {"name", "Rival " + std::to_string(i)}});
    graph["leaderboard"] = {{"Leaderboard", {{"$type", "Leaderboard.SaveData"}, {"highscoreEntries_s", board}}}};
    std::vector<bool> unlocked(50, true);
    std::vector<int> frames(50);
    for (int i = 0; i < 50; ++i) frames[i] = i % 88;
    graph["gallery"] = {{"GalleryFrameManager",
                         {{"$type", "GalleryFrameManager.SaveData"}, {"levelsUnlocked_s", unlocked}, {"selectedFrames_s", frames}}}};
    for (const char* mission : {"Mission_doUpgrades", "Mission_Eggs", "Mission_Merge", "Mission_missionTemplate", "Mission_Playtime", "Mission_Upgrade"})
        graph[std::string("mission-") + mission] = {{mission, {{"$type", std::string(mission) + ".SaveData"}, {"Level_mission_s", 12}, {"currentAmount_s", amount(3.5, 4)}}}};
    for (int stage = 0; stage < 12; ++stage) {
        graph["stage-" + std::to_string(stage)] = {{"Stage", {{"$type", "Stage.SaveData"}, {"isStageUnLocked_s", true}, {"isStageComplete_s", stage < 8}}}};
        for (int part = 0; part < 6; ++part)
            graph["part-" + std::to_string(stage) + "-" + std::to_string(part)] = {
                {"StageParts", {{"$type", "StageParts.SaveData"}, {"isUnlocked_s", part < 4}, {"currentSelectPart_s", part % 3}}}};
    }
    return graph;
}

// A scene with the ledger on its saveable object and the store, over a folder holding a full file.
struct SaveScene {
    SaveScene() {
        folder = std::filesystem::temp_directory_path() / ("crumblo-save-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        std::string error;
        AtomicFile::write(folder / "save.txt", SaveDecoder::encodeFile(lateGameEntries()), &error);
        GameObject& object = engine.activeScene().createObject("Ledger");
        object.addComponent<SaveableEntity>()->id = "ledger";
        ledger = object.addComponent<UpgradeCalculate>();
        store = engine.activeScene().createObject("Store").addComponent<SavingLoadingTest>();
        store->saveFolder = folder;
        engine.wake(object);
        engine.wake(store->gameObject());
        ledger->playerCoins = BigValue::FromParts(1.234, 45);
        store->SaveData();
    }
    ~SaveScene() { std::filesystem::remove_all(folder); }

    Engine engine{1};
    std::filesystem::path folder;
    UpgradeCalculate* ledger = nullptr;
    SavingLoadingTest* store = nullptr;
};

void saveFullFile(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning); // "data saved" on every round would measure the terminal
    SaveScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.store->SaveData());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(scene.folder / "save.txt"));
    state.counters["entries"] = static_cast<double>(lateGameEntries().size() + 1);
}
BENCHMARK(saveFullFile)->Unit(benchmark::kMicrosecond);

void loadFullFile(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    SaveScene scene;
    for (auto _ : state) {
        scene.store->LoadData();
        benchmark::DoNotOptimize(scene.ledger->playerCoins);
    }
}
BENCHMARK(loadFullFile)->Unit(benchmark::kMicrosecond);

// Decoding alone, without the disk: the share of a load that is the file's bytes.
void decodeFullFile(benchmark::State& state) {
    const std::string bytes = SaveDecoder::encodeFile(lateGameEntries());
    for (auto _ : state) {
        nlohmann::json graph;
        std::string problem;
        benchmark::DoNotOptimize(SaveDecoder::decodeFile(bytes, graph, problem));
    }
}
BENCHMARK(decodeFullFile)->Unit(benchmark::kMicrosecond);

} // namespace
