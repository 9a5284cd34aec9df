/*
 * Splits each change of side in two: the press switches the cameras and starts the bar, and the
 * bar's end hides the loading object and invokes the event list.
 */
#include "base/LoadStage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/FillBar.h"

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

// The base's UI stays on until the bar ends, whereas hit_loadStage hides the level's UI at once.
void LoadStage::hit_loadGame() {
    setActive(gameCam, true);
    setActive(stageCam, false);
    runBar(&LoadStage::do_loadGame);
}

// Every press runs its own bar and its own end step.
void LoadStage::runBar(void (LoadStage::*done)()) {
    setActive(loadingGO, true);
    // done is captured by value because the callback outlives this call.
    FillBar::run(this, progressImage, loadingSeconds, [this, done] { (this->*done)(); });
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
