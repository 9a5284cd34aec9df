// A whole level played headless at a fixed step: the heaviest template (the castle, 1,268 pieces
// in three layers) with 30 balls, every game system running. One iteration is one 60 Hz frame;
// items_per_second is the simulation's frame rate.
#include <benchmark/benchmark.h>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Prefs.h"
#include "scenes/GameScene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeaviestTemplate = 49;

void BM_LevelFrame(benchmark::State& state) {
    platform::Engine engine(1);
    platform::PhysicsWorld world(engine);
    platform::Prefs::setInt(GameManager::string_levelPathNumber, kHeaviestTemplate);
    GameScene::build(engine.activeScene());
    for (platform::GameObject* root : engine.activeScene().rootObjects()) engine.wake(*root);
    engine.tick(kFrame); // starts the managers and builds the level
    UpgradeCalculate::Instance->Level_ballAmount = 30;
    UpgradeManager::Instance->doStart();
    for (int i = 0; i < 60; ++i) engine.tick(kFrame); // the balls spread out
    for (auto _ : state) engine.tick(kFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
} // namespace
