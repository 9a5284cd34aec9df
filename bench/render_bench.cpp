// Drawing on the offscreen driver at 540×960. One iteration is one engine frame, finished on the
// GPU. Counters: draw_calls and triangles per frame.
// - LevelFrame: a made-up level's worth of drawing: 2,000 instanced cubes, 50 spheres, 20
//   cylinders, a floor, a sun with shadows, confetti and the whole level UI, with the balls moving
//   as in play (so their shadows are drawn every frame).
// - CastleFrame: the game itself on its heaviest template (49, the castle) with 30 balls at the
//   piece health a player meets there: balls hit, squash and break pieces while it times, and
//   pieces fall. Also counters: pieces left at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "levels/PieceManager.h"
#include "platform/app/SdlBackend.h"
#include "platform/app/ShowcaseScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/Prefs.h"
#include "scenes/GameProject.h"
#include "scenes/GameScene.h"

using namespace platform;

namespace {

void add(Scene& scene, Transform* parent, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
         glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
    GameObject& o = scene.createObject("Piece", parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    auto* r = o.addComponent<MeshRenderer>();
    r->setMesh(std::move(mesh));
    r->setMaterial(std::move(material));
    r->setColor(color);
}

// Builds the level; returns the parent of the balls, which the benchmark keeps turning.
Transform& buildLevel(Scene& scene) {
    GameObject& cam = scene.createObject("Camera");
    auto* camera = cam.addComponent<Camera>();
    camera->isMain = true;
    cam.transform().setPosition({0, 16, -20});
    cam.transform().lookAt({0, 2, 0});
    GameObject& sun = scene.createObject("Sun");
    sun.addComponent<Light>();
    sun.transform().setRotation(Rotation::euler({55, -35, 0}));

    auto material = std::make_shared<Material>();
    GameObject& level = scene.createObject("Level");
    add(scene, &level.transform(), Mesh::cube(), material, {0, -0.25f, 0}, {16, 0.5f, 16}, {0.95f, 0.9f, 0.8f, 1});
    // the figure: 20 × 20 × 5 pieces
    for (int i = 0; i < 2000; ++i) {
        const int x = i % 20, z = (i / 20) % 20, y = i / 400;
        const float hue = static_cast<float>(x + z) / 40.0f;
        add(scene, &level.transform(), Mesh::cube(), material,
            {static_cast<float>(x) * 0.5f - 4.75f, 0.25f + static_cast<float>(y) * 0.5f, static_cast<float>(z) * 0.5f - 4.75f},
            glm::vec3(0.48f), {hue, 1.0f - hue, 0.6f, 1.0f});
    }
    GameObject& balls = scene.createObject("Balls");
    for (int i = 0; i < 50; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        add(scene, &balls.transform(), Mesh::sphere(), material, {std::cos(a) * 6.5f, 3.0f + std::sin(a * 3.0f), std::sin(a) * 6.5f},
            glm::vec3(0.4f), {1, 1, 1, 1});
    }
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 0.314f;
        add(scene, &level.transform(), Mesh::cylinder(), material, {std::cos(a) * 7.5f, 0.3f, std::sin(a) * 7.5f},
            {1.0f, 0.3f, 1.0f}, {1.0f, 0.5f, 0.2f, 1});
    }
    GameObject& confetti = scene.createObject("Confetti");
    confetti.transform().setPosition({0, 4, 0});
    auto* particles = confetti.addComponent<ParticleSystem>();
    particles->looping = true;
    particles->bursts = {{0.0f, 80}};
    ShowcaseScene::buildUi(scene);
    return balls.transform();
}

constexpr float kFrame = 1.0f / 60.0f;

bool openWindow(benchmark::State& state, Engine& engine, SdlBackend& backend) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    if (backend.open(engine, WindowOptions{}, error)) {
        engine.addSystem(&backend);
        return true;
    }
    state.SkipWithError(("no GLES 3 context: " + error).c_str());
    return false;
}

void timeFrames(benchmark::State& state, Engine& engine, SdlBackend& backend, const std::function<void()>& beforeFrame = {}) {
    long long triangles = 0, drawCalls = 0;
    for (auto _ : state) {
        if (beforeFrame) beforeFrame();
        engine.tick(kFrame);
        backend.finishFrame();
        triangles += backend.triangles();
        drawCalls += backend.drawCalls();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["triangles"] = static_cast<double>(triangles) / frames;
}

void BM_LevelFrame(benchmark::State& state) {
    Engine engine(1);
    SdlBackend backend;
    if (!openWindow(state, engine, backend)) return;
    Transform& balls = buildLevel(engine.activeScene());
    for (GameObject* root : engine.activeScene().rootObjects()) engine.wake(*root);
    for (int i = 0; i < 5; ++i) engine.tick(kFrame); // uploads, glyphs, the atlas
    backend.finishFrame();
    timeFrames(state, engine, backend, [&] { balls.setLocalEulerAngles(balls.localEulerAngles() + glm::vec3(0.0f, 1.0f, 0.0f)); });
    engine.removeSystem(&backend);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CastleFrame(benchmark::State& state) {
    constexpr int kCastle = 49;
    GameProject::install(); // the game's pictures for its UI
    Engine engine(1);
    PhysicsWorld world(engine);
    SdlBackend backend;
    if (!openWindow(state, engine, backend)) return;
    // the level number a player has on this template the first time round
    Prefs::setInt(GameManager::string_currentLevel, kCastle);
    Prefs::setInt(GameManager::string_levelPathNumber, kCastle);
    GameScene::build(engine.activeScene());
    for (GameObject* root : engine.activeScene().rootObjects()) engine.wake(*root);
    engine.tick(kFrame); // starts the managers and builds the level
    UpgradeCalculate::Instance->Level_ballAmount = 30;
    UpgradeManager::Instance->doStart();
    for (int i = 0; i < 60; ++i) engine.tick(kFrame); // the balls spread out and start hitting
    backend.finishFrame();
    timeFrames(state, engine, backend);
    state.counters["pieces"] = PieceManager::Instance ? PieceManager::Instance->TotalPieces - PieceManager::Instance->currentPieceProgress : 0;
    if (const char* shot = std::getenv("CRUMBLO_BENCH_SCREENSHOT")) {
        std::string error;
        if (!backend.screenshot(shot, error)) state.SkipWithError(error.c_str());
    }
    engine.removeSystem(&backend);
}
// 600 frames: ten seconds of play, in which the castle loses a part of its pieces
BENCHMARK(BM_CastleFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
