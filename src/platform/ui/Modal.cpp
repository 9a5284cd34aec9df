/*
 * Decides which modal panel is on top and passes dismissals on to listeners. Enabled modals
 * register themselves, but the order comes from the list of shown screen-space canvas layers,
 * which top(), isOpen() and dismissOthersBelow() each fetch anew.
 */
#include "ui/Modal.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/ScratchLists.h"
#include "render/Registry.h"
#include "ui/Canvas.h"

namespace platform {
namespace {
// Lists for the shown screen layers, kept between calls: top() is asked every frame.
ScratchLists<Canvas*> g_layerLists;
} // namespace

// The canvas is set up before the Modal is added, so it is there when onEnable() comes to look for
// it. Only a nested canvas needs to override the sorting it would get from its parent.
Modal& Modal::add(GameObject& object, int sortingOrder) {
    Canvas* canvas = object.getComponent<Canvas>();
    if (canvas == nullptr) canvas = object.addComponent<Canvas>();
    canvas->overrideSorting = !canvas->isRoot();
    canvas->sortingOrder = sortingOrder;
    return *object.addComponent<Modal>();
}

void Modal::dismiss() {
    if (isOpen()) onDismiss_.invoke();
}

void Modal::close() { gameObject().setActive(false); }

Canvas* Modal::canvas() const { return getComponent<Canvas>(); }

// Being active is not enough: the modal's canvas must also be among the shown layers.
bool Modal::isOpen() const {
    const Canvas* c = canvas();
    if (c == nullptr || !isActiveAndEnabled()) return false;
    auto shown = g_layerLists.take();
    Canvas::layers(CanvasMode::ScreenSpace, *shown);
    return std::find(shown->begin(), shown->end(), c) != shown->end();
}

Modal* Modal::top() {
    if (Registry<Modal>::all().empty()) return nullptr; // most frames: nothing open
    auto shown = g_layerLists.take();
    Canvas::layers(CanvasMode::ScreenSpace, *shown);
    // Layers are listed from bottom to top, so the walk runs backwards and stops at the first
    // active modal.
    for (auto it = shown->rbegin(); it != shown->rend(); ++it)
        if (auto* m = (*it)->getComponent<Modal>(); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

void Modal::onEnable() {
    Registry<Modal>::add(this);
    if (dismissesBelow) dismissOthersBelow();
}

void Modal::dismissOthersBelow() {
    auto shown = g_layerLists.take();
    Canvas::layers(CanvasMode::ScreenSpace, *shown);
    const auto mine = std::find(shown->begin(), shown->end(), canvas());
    if (mine == shown->end()) return; // not on the screen (yet): nothing it covers
    // Listeners run inside this loop and may close other modals, so each one's state is checked
    // when its turn comes. dismiss() also takes a list of its own through isOpen() while this one
    // is in use.
    for (auto it = shown->begin(); it != mine; ++it)
        if (auto* m = (*it)->getComponent<Modal>(); m && m->isActiveAndEnabled()) m->dismiss();
}
void Modal::onDisable() { Registry<Modal>::remove(this); }

} // namespace platform
