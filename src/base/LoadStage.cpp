#include "base/LoadStage.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {
void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}
} // namespace

void LoadStage::hit_loadStage() {
    setActive(gameUI, false);
    setActive(gameCam, false);
    setActive(stageUI, true);
    setActive(stageCam, true);
    runBar(&LoadStage::do_loadStage);
}

void LoadStage::hit_loadGame() {
    setActive(gameCam, true);
    setActive(stageCam, false);
    runBar(&LoadStage::do_loadGame);
}

// Every press runs its own bar and its own end step.
void LoadStage::runBar(void (LoadStage::*done)()) {
    if (progressImage) progressImage->setFillAmount(0.0f);
    setActive(loadingGO, true);
    Ref<Image> bar = progressImage;
    Ref<LoadStage> self = this;
    Engine::current()
        ->tweens()
        .value(this, 0.0f, 1.0f, loadingSeconds,
               [bar](float fill) {
                   if (bar) bar->setFillAmount(fill);
               })
        .onComplete([self, done] {
            if (self) (self.get()->*done)();
        });
}

void LoadStage::do_loadStage() {
    setActive(loadingGO, false);
    loadStage_Event.invoke();
}

void LoadStage::do_loadGame() {
    setActive(loadingGO, false);
    setActive(stageUI, false);
    setActive(gameUI, true);
    loadGame_Event.invoke();
}
