#include "ui/Modal.h"

#include <algorithm>

#include "core/GameObject.h"
#include "render/Registry.h"
#include "ui/Canvas.h"

namespace platform {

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

bool Modal::isOpen() const {
    const Canvas* c = canvas();
    if (c == nullptr || !isActiveAndEnabled()) return false;
    const std::vector<Canvas*> shown = Canvas::layers(CanvasMode::ScreenSpace);
    return std::find(shown.begin(), shown.end(), c) != shown.end();
}

Modal* Modal::top() {
    if (Registry<Modal>::all().empty()) return nullptr; // most frames: nothing open
    const std::vector<Canvas*> shown = Canvas::layers(CanvasMode::ScreenSpace);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (auto* m = (*it)->getComponent<Modal>(); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

void Modal::onEnable() {
    Registry<Modal>::add(this);
    if (dismissesBelow) dismissOthersBelow();
}

void Modal::dismissOthersBelow() {
    const std::vector<Canvas*> shown = Canvas::layers(CanvasMode::ScreenSpace);
    const auto mine = std::find(shown.begin(), shown.end(), canvas());
    if (mine == shown.end()) return; // not on the screen (yet): nothing it covers
    for (auto it = shown.begin(); it != mine; ++it)
        if (auto* m = (*it)->getComponent<Modal>(); m && m->isActiveAndEnabled()) m->dismiss();
}
void Modal::onDisable() { Registry<Modal>::remove(this); }

} // namespace platform
