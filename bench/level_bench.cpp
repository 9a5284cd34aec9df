// Whole levels played headless at a fixed step, as the game builds them: the game scene with every
// manager, the headless backend, the level number that goes with the template (so the pieces have
// the health a player meets there) and 30 balls. One iteration is one 60 Hz frame.
// - Castle: the heaviest shipped template (49, 1,268 pieces in three layers).
// - LargeFigure/N: a generated figure of N pieces in four layers.
// - RestAndTeardown/N: the frame that brings a freshly built figure of N pieces to rest (the
//   slowest of its first frames) and the frame that destroys the level.
// Counters: allocations_per_frame (global operator new calls in the timed frames), pieces.
// The counting operator new below hands out malloc'ed memory, which its operator delete frees.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "levels/PieceManager.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceLoader.h"
#include "scenes/GameProject.h"
#include "scenes/GameScene.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCastle = 49;
constexpr int kBalls = 30;

// This thread's processor time: a busy machine stretches wall time, not this.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// A square figure of `pieces` pieces in four layers on a field that holds it, written as template
// `number` into a copy of the game's level folder.
std::filesystem::path generatedLevels(const std::filesystem::path& assets, int number, int pieces) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("crumblo_level_bench_" + std::to_string(pieces));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(assets / "levels", root / "levels", std::filesystem::copy_options::recursive);
    constexpr int kLayers = 4;
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(pieces / kLayers))));
    const std::vector<std::string> grid(side, std::string(side, 'a'));
    const float field = static_cast<float>(side) * 0.5f + 8.0f;
    nlohmann::json level = {
        {"name", "Level " + std::to_string(number)},
        {"position", {0, 0, 0}},
        {"rotation", {0, 0, 0}},
        {"field", {{"width", field}, {"depth", field}}},
        {"figure", {{"pieceSize", 0.5}, {"palette", {{"a", "#d6ccc2"}}}, {"layers", std::vector<std::vector<std::string>>(kLayers, grid)}}},
        {"bumpers", {{{"x", -field / 2 + 2}, {"z", field / 2 - 2}}, {{"x", field / 2 - 2}, {"z", field / 2 - 2}}}},
        {"gradient", {"#edede9", "#d6ccc2", "#a8a29e", "#3d405b"}},
    };
    std::ofstream(root / "levels" / ("level_" + std::to_string(number) + ".json")) << level.dump();
    return root;
}

// The game's settings, art and sounds, as the game installs them at start-up (before any engine).
bool installProject() {
    static const bool installed = (GameProject::install(), true);
    return installed;
}

// The folder of the shipped templates.
std::filesystem::path shippedAssets() {
    installProject();
    platform::Engine engine;
    return engine.resources().assetsRoot();
}

// The game scene on template `number`, as far as the first frame of play.
struct GameRun {
    bool project = installProject();
    platform::Engine engine{1};
    platform::PhysicsWorld world{engine};
    platform::HeadlessBackend backend;

    explicit GameRun(int number, const std::filesystem::path& assets = {}) {
        if (!assets.empty()) engine.setResources(std::make_unique<platform::ResourceLoader>(assets));
        std::string error;
        backend.open(engine, platform::WindowOptions{}, error);
        engine.addSystem(&backend);
        // The level number a player has on this template the first time round.
        platform::Prefs::setInt(GameManager::string_currentLevel, number);
        platform::Prefs::setInt(GameManager::string_levelPathNumber, number);
        GameScene::build(engine.activeScene());
        for (platform::GameObject* root : engine.activeScene().rootObjects()) engine.wake(*root);
        engine.tick(kFrame); // starts the managers and builds the level
    }
    ~GameRun() { engine.removeSystem(&backend); }

    void play(int balls, int frames) {
        UpgradeCalculate::Instance->Level_ballAmount = balls;
        UpgradeManager::Instance->doStart();
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    int pieces() const { return PieceManager::Instance ? PieceManager::Instance->TotalPieces - PieceManager::Instance->currentPieceProgress : 0; }
};

void timeFrames(benchmark::State& state, GameRun& run) {
    const long long before = g_allocations.load();
    for (auto _ : state) run.engine.tick(kFrame);
    state.counters["allocations_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["pieces"] = run.pieces();
    state.SetItemsProcessed(state.iterations());
}

void BM_Castle(benchmark::State& state) {
    GameRun run(kCastle);
    run.play(kBalls, 60); // the balls spread out
    timeFrames(state, run);
}
BENCHMARK(BM_Castle)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_LargeFigure(benchmark::State& state) {
    const auto assets = generatedLevels(shippedAssets(), kCastle, static_cast<int>(state.range(0)));
    GameRun run(kCastle, assets);
    run.play(kBalls, 60);
    timeFrames(state, run);
}
BENCHMARK(BM_LargeFigure)->Arg(16384)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The two costly frames of a level's life, each once per iteration.
void BM_RestAndTeardown(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    std::filesystem::path assets;
    double rest = 0, teardown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameRun> run;
        if (pieces == 0) {
            run = std::make_unique<GameRun>(kCastle);
        } else {
            if (assets.empty()) assets = generatedLevels(shippedAssets(), kCastle, pieces);
            run = std::make_unique<GameRun>(kCastle, assets);
        }
        double slowest = 0;
        for (int i = 0; i < 30; ++i) {
            const double t0 = threadMicros();
            run->engine.tick(kFrame);
            slowest = std::max(slowest, threadMicros() - t0);
        }
        rest += slowest;
        state.counters["pieces"] = run->pieces();
        platform::Object::destroy(GameManager::Instance->levelParent.get());
        const double t0 = threadMicros();
        run->engine.tick(kFrame);
        teardown += threadMicros() - t0;
        state.ResumeTiming();
    }
    state.counters["rest_frame_us"] = rest / static_cast<double>(state.iterations());
    state.counters["teardown_frame_us"] = teardown / static_cast<double>(state.iterations());
}
// 0: the castle.
BENCHMARK(BM_RestAndTeardown)->Arg(0)->Arg(4096)->Arg(16384)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
