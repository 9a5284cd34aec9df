#include "levels/Scene0.h"

#include "levels/LoadingSceneBar.h"
#include "platform/core/Log.h"

using namespace platform;

void Scene0::start() { startSequence(delayNextScene()); }

Sequence Scene0::delayNextScene() {
    co_await wait(0.5f);
    if (!loadingSceneBar) {
        Log::error("Scene0 has no loading bar to load scene ", nextSceneNumber, " with");
        co_return;
    }
    Log::info("start scene: handing over to scene ", nextSceneNumber);
    // Runs on the loading component, so it goes on whatever happens to this one.
    loadingSceneBar->startSequence(loadingSceneBar->LoadSceneAsync(nextSceneNumber));
}
