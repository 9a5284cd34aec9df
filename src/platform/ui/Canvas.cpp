#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "render/Registry.h"
#include "render/Screen.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace platform {
namespace {
void layoutTree(Transform& t) {
    if (auto* rt = t.gameObject().getComponent<RectTransform>()) rt->applyLayout();
    for (Transform* child : t.children()) layoutTree(*child);
}

void collect(GameObject& o, std::vector<Graphic*>& out, bool root) {
    if (!o.activeInHierarchy()) return;
    if (!root)
        if (auto* nested = o.getComponent<Canvas>(); nested && !nested->enabled()) return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : o.transform().children()) collect(child->gameObject(), out, false);
}
} // namespace

float Canvas::scaleFactor() const {
    if (renderMode == CanvasMode::WorldSpace) return 1.0f;
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(w + (h - w) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

bool Canvas::isRoot() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() {
    auto* rt = getComponent<RectTransform>();
    return rt ? *rt : *gameObject().addComponent<RectTransform>();
}

void Canvas::awake() { rectTransform(); }
void Canvas::onEnable() { Registry<Canvas>::add(this); }
void Canvas::onDisable() { Registry<Canvas>::remove(this); }

void Canvas::updateLayout() {
    if (renderMode == CanvasMode::ScreenSpace && isRoot()) {
        const float s = scaleFactor();
        const glm::vec2 screen(Screen::width(), Screen::height());
        RectTransform& rt = rectTransform();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta(screen / s);
        transform().setPosition({screen * 0.5f, 0.0f});
        transform().setRotation(glm::quat(1, 0, 0, 0));
        transform().setLocalScale({s, s, 1.0f});
    }
    for (Transform* child : transform().children()) layoutTree(*child);
}

void Canvas::collectGraphics(std::vector<Graphic*>& out) { collect(gameObject(), out, true); }

std::vector<Canvas*> Canvas::roots(CanvasMode mode) {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry<Canvas>::all())
        if (c->renderMode == mode && c->isRoot() && c->gameObject().activeInHierarchy()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

} // namespace platform
