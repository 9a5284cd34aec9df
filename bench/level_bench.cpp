// Whole levels played headless at a fixed step, as the game builds them: the game scene with every
// manager, the headless backend, the level number that goes with the template (so the pieces have
// the health a player meets there) and 30 balls. One iteration is one 60 Hz frame.
// - Castle: the heaviest shipped template (49, 1,268 pieces in three layers).
// - CastleSmallBalls: the castle with 300 balls of radius 0.2.
// - LargeFigure/N: a generated figure of N pieces in four layers.
// - RestAndTeardown/N: the frame that builds the level (build_frame_us), the frame that brings a
//   freshly built figure of N pieces to rest (the slowest of its first frames, rest_frame_us) and
//   the frame that destroys the level (teardown_frame_us).
// Counters: allocations_per_frame (global operator new calls in the timed frames), how many timed
// frames allocated at all and the last of them (pools and lists grow in the first frames, a steady
// frame allocates nothing), pieces, the physics' moving_bodies and substeps per frame, and the
// contact begins of all timed frames (the same run gives the same count).
// The counting operator new below hands out malloc'ed memory, which its operator delete frees.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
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
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceLoader.h"
#include "scenes/GameProject.h"
#include "scenes/GameScene.h"
#include "scenes/SceneValues.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolRegistry.h"
#include "playfield/BallSize.h"
#include "playfield/BallTemplate.h"
#include "playfield/PieceTemplate.h"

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

// A square figure of `pieces` pieces in four layers on a field that holds it, as template `number`
// in a copy of the game's assets. A template holds at most 4,096 pieces: the file has as many
// layers as that allows, and the rest are added on top when the level is built (addLayers).
struct GeneratedFigure {
    static constexpr int kLayers = 4;
    static constexpr int kMostPieces = 4096;
    static constexpr float kPieceSize = 0.5f;
    std::filesystem::path root;
    int side = 1;
    int fileLayers = kLayers;

    GeneratedFigure(const std::filesystem::path& assets, int number, int pieces) {
        root = std::filesystem::temp_directory_path() / ("crumblo_level_bench_" + std::to_string(pieces));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* folder : {"levels", "base"})
            std::filesystem::copy(assets / folder, root / folder, std::filesystem::copy_options::recursive);
        side = std::max(1, static_cast<int>(std::lround(std::sqrt(pieces / kLayers))));
        fileLayers = std::clamp(kMostPieces / (side * side), 1, kLayers);
        const std::vector<std::string> grid(side, std::string(side, 'a'));
        const float field = static_cast<float>(side) * kPieceSize + 8.0f;
        nlohmann::json level = {
            {"name", "Level " + std::to_string(number)},
            {"position", {0, 0, 0}},
            {"rotation", {0, 0, 0}},
            {"field", {{"width", field}, {"depth", field}}},
            {"figure", {{"pieceSize", kPieceSize}, {"palette", {{"a", "#d6ccc2"}}}, {"layers", std::vector<std::vector<std::string>>(fileLayers, grid)}}},
            {"bumpers", {{{"x", -field / 2 + 2}, {"z", field / 2 - 2}}, {{"x", field / 2 - 2}, {"z", field / 2 - 2}}}},
            {"gradient", {"#edede9", "#d6ccc2", "#a8a29e", "#3d405b"}},
        };
        std::ofstream(root / "levels" / ("level_" + std::to_string(number) + ".json")) << level.dump();
    }

    // The layers past the file's, made by the game's piece template where the level's own builder
    // would put them, each piece starting at rest on the one below as the builder has it. They
    // wake with the level, in the frame that builds it, as a template's own layers do.
    void addLayers(platform::GameObject& level) const {
        platform::Transform* figure = level.transform().find("Figure");
        if (figure == nullptr) return;
        // The file's pieces by name, found in one pass rather than one search each.
        std::unordered_map<std::string, platform::GameObject*> byName;
        for (platform::Transform* t : figure->children()) byName.emplace(t->gameObject().name(), &t->gameObject());
        std::vector<platform::GameObject*> below(static_cast<std::size_t>(side) * side, nullptr);
        for (int c = 0; c < side; ++c)
            for (int r = 0; r < side; ++r)
                if (auto it = byName.find("Piece " + std::to_string(c) + "," + std::to_string(fileLayers - 1) + "," + std::to_string(r)); it != byName.end())
                    below[static_cast<std::size_t>(c) * side + r] = it->second;
        platform::Scene& scene = level.scene();
        const glm::vec3 colour(0xd6 / 255.0f, 0xcc / 255.0f, 0xc2 / 255.0f);
        for (int layer = fileLayers; layer < kLayers; ++layer)
            for (int c = 0; c < side; ++c)
                for (int r = 0; r < side; ++r) {
                    platform::GameObject& piece = scene.createObject("Piece", figure);
                    piece.transform().setLocalPosition({(c - (side - 1) * 0.5f) * kPieceSize, SceneValues::floorY + (layer + 0.5f) * kPieceSize,
                                                        ((side - 1) * 0.5f - r) * kPieceSize});
                    PieceTemplate::prepare(piece, colour, kPieceSize);
                    platform::GameObject*& under = below[static_cast<std::size_t>(c) * side + r];
                    if (under != nullptr) PieceTemplate::startResting(piece, *under);
                    under = &piece;
                }
        platform::Engine::current()->wake(level);
    }
};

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
    double buildFrameMicros = 0; // the first frame, which starts the managers and builds the level

    explicit GameRun(int number, const GeneratedFigure* figure = nullptr) {
        if (figure != nullptr) engine.setResources(std::make_unique<platform::ResourceLoader>(figure->root));
        std::string error;
        backend.open(engine, platform::WindowOptions{}, error);
        engine.addSystem(&backend);
        // The level number a player has on this template the first time round.
        platform::Prefs::setInt(GameManager::string_currentLevel, number);
        platform::Prefs::setInt(GameManager::string_levelPathNumber, number);
        GameScene::build(engine.activeScene());
        for (platform::GameObject* root : engine.activeScene().rootObjects()) engine.wake(*root);
        if (figure != nullptr) {
            GameManager& game = *GameManager::Instance;
            game.templateBuilder = [build = game.templateBuilder, figure](const std::string& path) {
                platform::GameObject* level = build(path);
                if (level != nullptr) figure->addLayers(*level);
                return level;
            };
        }
        const double t0 = threadMicros();
        engine.tick(kFrame);
        buildFrameMicros = threadMicros() - t0;
    }
    ~GameRun() { engine.removeSystem(&backend); }

    // Balls of the ball template at `startSize` (radius 0.5 × startSize) from their first spawn.
    void setBallStart(float startSize) {
        engine.pools().pool("Balls").setPrefab([startSize](platform::GameObject& ball) {
            BallTemplate::build(ball);
            ball.getComponent<BallSize>()->startSize = startSize;
        });
    }
    void play(int balls, int frames) {
        UpgradeCalculate::Instance->Level_ballAmount = balls;
        UpgradeManager::Instance->doStart();
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    int pieces() const { return PieceManager::Instance ? PieceManager::Instance->TotalPieces - PieceManager::Instance->currentPieceProgress : 0; }
};

// Out of line, so that a profiler can be told to count the timed frames alone.
[[gnu::noinline]] void timeFrames(benchmark::State& state, GameRun& run) {
    const long long before = g_allocations.load();
    const std::uint64_t beginsBefore = run.world.stats().contactBegins;
    double moving = 0, substeps = 0;
    long long frame = 0, allocatingFrames = 0, lastAllocatingFrame = -1;
    for (auto _ : state) {
        const long long start = g_allocations.load(std::memory_order_relaxed);
        run.engine.tick(kFrame);
        if (g_allocations.load(std::memory_order_relaxed) != start) {
            ++allocatingFrames;
            lastAllocatingFrame = frame;
        }
        ++frame;
        moving += run.world.stats().movingBodies;
        substeps += run.world.stats().substeps;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["last_allocating_frame"] = static_cast<double>(lastAllocatingFrame);
    state.counters["moving_bodies"] = moving / frames;
    state.counters["substeps"] = substeps / frames;
    state.counters["contact_begins"] = static_cast<double>(run.world.stats().contactBegins - beginsBefore);
    state.counters["pieces"] = run.pieces();
    state.SetItemsProcessed(state.iterations());
}

void BM_Castle(benchmark::State& state) {
    GameRun run(kCastle);
    run.play(kBalls, 60); // the balls spread out
    timeFrames(state, run);
}
BENCHMARK(BM_Castle)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Many small balls on the castle: 300 of radius 0.2.
void BM_CastleSmallBalls(benchmark::State& state) {
    GameRun run(kCastle);
    run.setBallStart(0.2f / BallTemplate::radius);
    run.play(300, 60);
    timeFrames(state, run);
}
BENCHMARK(BM_CastleSmallBalls)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_LargeFigure(benchmark::State& state) {
    const GeneratedFigure figure(shippedAssets(), kCastle, static_cast<int>(state.range(0)));
    GameRun run(kCastle, &figure);
    run.play(kBalls, 60);
    timeFrames(state, run);
}
BENCHMARK(BM_LargeFigure)->Arg(16384)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The three costly frames of a level's life, each once per iteration.
void BM_RestAndTeardown(benchmark::State& state) {
    // The process paints the art every level shares (picture frames and the like) while it builds
    // its first level: start-up, not a level's frame, so an untimed level takes it.
    static const bool painted = (GameRun(kCastle), true);
    benchmark::DoNotOptimize(painted);
    const int pieces = static_cast<int>(state.range(0));
    std::unique_ptr<GeneratedFigure> figure;
    double build = 0, rest = 0, teardown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameRun> run;
        if (pieces > 0 && !figure) figure = std::make_unique<GeneratedFigure>(shippedAssets(), kCastle, pieces);
        run = std::make_unique<GameRun>(kCastle, figure.get());
        build += run->buildFrameMicros;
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
    state.counters["build_frame_us"] = build / static_cast<double>(state.iterations());
    state.counters["rest_frame_us"] = rest / static_cast<double>(state.iterations());
    state.counters["teardown_frame_us"] = teardown / static_cast<double>(state.iterations());
}
// 0: the castle.
BENCHMARK(BM_RestAndTeardown)->Arg(0)->Arg(4096)->Arg(16384)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
