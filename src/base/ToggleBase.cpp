/*
 * Switches between level and base in two steps. showBase and showLevel swap the screen canvases
 * and scene roots at once, raise a loading panel and start its bar; when the bar is done,
 * do_loadBase or do_loadGame sets the world canvas, drops the panels and fires the arrival event.
 */
#include "base/ToggleBase.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FillBar.h"

using namespace platform;

namespace {
void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}
void enable(const Ref<Canvas>& canvas, bool enabled) {
    if (canvas) canvas->setEnabled(enabled);
}
} // namespace

void ToggleBase::showBase() {
    enable(levelCanvas, false);
    setActive(baseParent, true);
    setActive(baseRoot, true);
    setActive(loadingPanel_Base, true);
    enable(BaseCanvas, true);
    runBar(loadingBarBase, &ToggleBase::do_loadBase);
}

void ToggleBase::showLevel() {
    enable(BaseCanvas, false);
    enable(levelCanvas, true);
    setActive(loadingPanel_Level, true);
    setActive(baseParent, false);
    setActive(baseRoot, false);
    runBar(loadingBarLevel, &ToggleBase::do_loadGame);
}

void ToggleBase::runBar(const Ref<Image>& bar, void (ToggleBase::*done)()) {
    FillBar::run(this, bar, loadingSeconds, [this, done] { (this->*done)(); }, false);
}

// Drops both panels, so either arrival can use it whichever panel was raised.
void ToggleBase::hidePanels() {
    setActive(loadingPanel_Base, false);
    setActive(loadingPanel_Level, false);
}

void ToggleBase::do_loadBase() {
    enable(BaseCanvasWorld, true);
    hidePanels();
    // Fired last, so listeners find the world canvas on and the panels gone.
    loadStage_Event.invoke();
}

void ToggleBase::do_loadGame() {
    enable(BaseCanvasWorld, false);
    hidePanels();
    loadGame_Event.invoke();
}
