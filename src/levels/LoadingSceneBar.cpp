#include "levels/LoadingSceneBar.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"

using namespace platform;

void LoadingSceneBar::LoadScene(int sceneId) { startSequence(LoadSceneAsync(sceneId)); }

Sequence LoadingSceneBar::LoadSceneAsync(int sceneId) {
    std::shared_ptr<AsyncOperation> loading = Engine::current()->scenes().loadSceneAsync(sceneId);
    if (loadingScenePanel) loadingScenePanel->setActive(true);
    Resources::unloadUnused();
    if (!loading) co_return; // the scene manager has logged why
    while (!loading->isDone()) {
        // Full once the scene's data is read (0.9), before the scene takes over.
        if (loadingBar) loadingBar->setFillAmount(std::clamp(loading->progress() / 0.9f, 0.0f, 1.0f));
        co_await nextFrame();
    }
}
