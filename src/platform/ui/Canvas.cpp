#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "render/Registry.h"
#include "render/Screen.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace platform {
namespace {
// Each rectangle is worked out once, from its parent's, as the pass goes down.
void layoutTree(Transform& t, const Rect* parent) {
    Rect own;
    const Rect* mine = nullptr;
    if (auto* rt = t.gameObject().getComponent<RectTransform>()) {
        own = rt->applyLayout(parent);
        mine = &own;
    }
    for (Transform* child : t.children()) layoutTree(*child, mine);
}

void collect(GameObject& o, std::vector<Graphic*>& out, bool root) {
    if (!o.activeInHierarchy()) return;
    if (!root)
        if (auto* nested = o.getComponent<Canvas>(); nested && (!nested->enabled() || nested->isLayer())) return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : o.transform().children()) collect(child->gameObject(), out, false);
}

// Where an object stands in the hierarchy: its scene's place among the live scenes, its root's
// place among the scene's roots (their creation order), then its sibling index at every level
// down to it.
std::vector<std::uint64_t> hierarchyKey(const GameObject& o, const std::vector<Scene*>& scenes) {
    std::vector<std::uint64_t> key;
    const Transform* top = &o.transform();
    for (; top->parent(); top = top->parent()) key.push_back(static_cast<std::uint64_t>(top->siblingIndex()));
    const GameObject& root = top->gameObject();
    key.push_back(root.order());
    key.push_back(static_cast<std::uint64_t>(std::find(scenes.begin(), scenes.end(), &root.scene()) - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

void sortForDrawing(std::vector<Canvas*>& canvases) {
    if (canvases.size() < 2) return;
    std::vector<std::pair<std::vector<std::uint64_t>, Canvas*>> keyed;
    const std::vector<Scene*> scenes = canvases.front()->gameObject().scene().engine().liveScenes();
    for (Canvas* c : canvases) keyed.emplace_back(hierarchyKey(c->gameObject(), scenes), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) canvases[i] = keyed[i].second;
}

// Drawn when it and every canvas above it are enabled (enabled ones are the registered ones).
bool shown(const Canvas& c) {
    if (!c.gameObject().activeInHierarchy()) return false;
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (auto* above = t->gameObject().getComponent<Canvas>(); above && !above->enabled()) return false;
    return true;
}
} // namespace

float Canvas::scaleFactor() const {
    if (!isRoot()) return const_cast<Canvas*>(this)->rootCanvas().scaleFactor();
    if (renderMode == CanvasMode::WorldSpace) return 1.0f;
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float blended = std::exp2(w + (h - w) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
    return minHeight > 0.0f ? std::min(blended, static_cast<float>(Screen::height()) / minHeight) : blended;
}

bool Canvas::isRoot() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().getComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::isLayer() const {
    return overrideSorting && !isRoot() && const_cast<Canvas*>(this)->rootCanvas().renderMode == CanvasMode::ScreenSpace;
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
    const Rect own = rectTransform().rect();
    for (Transform* child : transform().children()) layoutTree(*child, &own);
}

void Canvas::collectGraphics(std::vector<Graphic*>& out) { collect(gameObject(), out, true); }

std::vector<Canvas*> Canvas::roots(CanvasMode mode) {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry<Canvas>::all())
        if (c->renderMode == mode && c->isRoot() && c->gameObject().activeInHierarchy()) out.push_back(c);
    sortForDrawing(out);
    return out;
}

std::vector<Canvas*> Canvas::layers(CanvasMode mode) {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry<Canvas>::all()) {
        const bool root = c->isRoot();
        if (!root && !c->isLayer()) continue;
        if ((root ? c->renderMode : CanvasMode::ScreenSpace) == mode && shown(*c)) out.push_back(c);
    }
    sortForDrawing(out);
    return out;
}

} // namespace platform
