// The base with every island bought and built (each part in one of its looks), shown and settled,
// with the level's scene beside it as in play. One iteration is one 60 Hz frame.
//   BM_BaseFrameHeadless: the game's own work per frame, no drawing.
//   BM_BaseFrameRendered: the same frame drawn on the offscreen driver at 540×960 and finished on
//   the GPU; counter draw_calls per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/BaseManager.h"
#include "base/LoadStage.h"
#include "base/Stage.h"
#include "base/StageParts.h"
#include "platform/app/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/GameScene.h"
#include "scenes/SaveRecordList.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Builds the game scene, buys and builds every island and opens the base.
void openBuiltBase(platform::Engine& engine) {
    SaveRecordList::install();
    GameScene::build(engine.activeScene());
    for (platform::GameObject* root : engine.activeScene().rootObjects()) engine.wake(*root);
    engine.tick(kFrame);
    BaseManager& base = *BaseManager::Instance;
    for (const auto& stage : base.stages) {
        stage->isStageUnLocked = true;
        stage->isStageComplete = true;
        int look = 0;
        for (const auto& part : stage->stageParts) {
            part->isUnlocked = true;
            part->currentSelectPart = look++ % StageParts::lookCount;
        }
    }
    base.getComponent<LoadStage>()->hit_loadStage();
    for (int i = 0; i < 120; ++i) engine.tick(kFrame); // the bar, loadStages and the camera's snap
}

void BM_BaseFrameHeadless(benchmark::State& state) {
    platform::Engine engine(1);
    platform::PhysicsWorld world(engine);
    openBuiltBase(engine);
    for (auto _ : state) engine.tick(kFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BaseFrameHeadless)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_BaseFrameRendered(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::Engine engine(1);
    platform::PhysicsWorld world(engine);
    platform::SdlBackend backend;
    std::string error;
    if (!backend.open(engine, platform::WindowOptions{}, error)) {
        state.SkipWithError(("no GLES 3 context: " + error).c_str());
        return;
    }
    engine.addSystem(&backend);
    openBuiltBase(engine);
    backend.finishFrame();
    for (auto _ : state) {
        engine.tick(kFrame);
        backend.finishFrame();
    }
    state.counters["draw_calls"] = backend.drawCalls();
    engine.removeSystem(&backend);
}
BENCHMARK(BM_BaseFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
