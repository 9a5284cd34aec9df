/*
 * Scales and lays out canvas trees, and decides which canvases are drawn and in what order.
 * updateLayout() fits a screen-space root to the window and passes rectangles down from parent to
 * child, skipping the pass while nothing it depends on has changed. Enabled canvases sit in a
 * registry, from which roots() and layers() pick and sort; collectGraphics() then lists what one
 * of them draws.
 */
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
    // An object without a RectTransform hands null to its children, even when a rectangle exists
    // further up.
    const Rect* mine = nullptr;
    if (auto* rt = t.gameObject().getComponent<RectTransform>()) {
        own = rt->applyLayout(parent);
        mine = &own;
    }
    for (Transform* child : t.children()) layoutTree(*child, mine);
}

void collect(GameObject& o, std::vector<Graphic*>& out, bool root) {
    if (!o.activeInHierarchy()) return;
    // The starting canvas is exempt, since a layer gathering its own graphics would otherwise stop
    // at itself.
    if (!root)
        if (auto* nested = o.getComponent<Canvas>(); nested && (!nested->enabled() || nested->isLayer())) return;
    // An object's graphics go in ahead of its children's, so children are drawn over their parent.
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : o.transform().children()) collect(child->gameObject(), out, false);
}

std::size_t depthOf(const Transform& t) {
    std::size_t depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Hierarchy order, depth-first with parents before their children: the scenes in their live
// order, a scene's roots in their creation order, then sibling order at every level down.
// Worked out by walking up from both objects, so sorting allocates nothing.
bool comesBefore(const Transform& a, const Transform& b) {
    const std::size_t da = depthOf(a), db = depthOf(b);
    const Transform* x = &a;
    const Transform* y = &b;
    // Brings both to the same depth: with depths 4 and 2, x climbs two parents and y stays put. At
    // most one of these loops runs.
    for (std::size_t d = da; d > db; --d) x = x->parent();
    for (std::size_t d = db; d > da; --d) y = y->parent();
    if (x == y) return da < db; // the same object, or one holds the other: the holder first
    // Climbs in step until both are siblings, or are roots, whose parents are both null.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (x->parent() != nullptr) return x->siblingIndex() < y->siblingIndex();
    const GameObject& rx = x->gameObject();
    const GameObject& ry = y->gameObject();
    if (&rx.scene() != &ry.scene()) {
        const auto scenes = rx.scene().engine().liveScenes();
        // Scenes compare by their position in the live list.
        return std::find(scenes.begin(), scenes.end(), &rx.scene()) < std::find(scenes.begin(), scenes.end(), &ry.scene());
    }
    return rx.order() < ry.order();
}

void sortForDrawing(std::vector<Canvas*>& canvases) {
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return comesBefore(a->transform(), b->transform());
    });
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
    // A nested canvas ignores its own mode and resolution here and takes the root's.
    if (!isRoot()) return const_cast<Canvas*>(this)->rootCanvas().scaleFactor();
    if (renderMode == CanvasMode::WorldSpace) return 1.0f;
    // Blending logarithms treats doubling and halving alike. A 2160×1920 window on a 1080×1920
    // reference gives w = 1 and h = 0, so an even match yields 2^0.5, about 1.41.
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float blended = std::exp2(w + (h - w) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
    // Capping the scale at window height / minHeight keeps at least minHeight units: in that same
    // window, a minHeight of 1920 lowers 1.41 to 1.
    return minHeight > 0.0f ? std::min(blended, static_cast<float>(Screen::height()) / minHeight) : blended;
}

bool Canvas::isRoot() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Runs to the top without stopping at the first canvas found, so the outermost one wins.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().getComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::isLayer() const {
    return overrideSorting && !isRoot() && const_cast<Canvas*>(this)->rootCanvas().renderMode == CanvasMode::ScreenSpace;
}

RectTransform& Canvas::rectTransform() {
    auto* rt = getComponent<RectTransform>();
    // Adds the rectangle when it is missing, so callers can rely on the reference.
    return rt ? *rt : *gameObject().addComponent<RectTransform>();
}

// A canvas made, moved or gone may turn a root into a nested canvas or back: every root lays out again.
void Canvas::awake() {
    rectTransform();
    RectTransform::noteStructureChange();
}
void Canvas::onEnable() { Registry<Canvas>::add(this); }
void Canvas::onDisable() { Registry<Canvas>::remove(this); }
void Canvas::onDestroy() { RectTransform::noteStructureChange(); }
void Canvas::onTransformParentChanged() { RectTransform::noteStructureChange(); }

void Canvas::updateLayout() {
    const bool screenRoot = renderMode == CanvasMode::ScreenSpace && isRoot();
    // Everything the pass depends on is gathered into one value, so a single comparison can tell
    // whether to skip. The structure count makes changes in the hierarchy show up here too.
    const LaidOut now{renderMode, screenRoot, screenRoot ? scaleFactor() : 1.0f,
                      glm::vec2(Screen::width(), Screen::height()), RectTransform::structureChanges()};
    if (now == laidOut_ && !layoutDirty_) return;
    if (screenRoot) {
        const float s = now.scale;
        const glm::vec2 screen = now.screen;
        RectTransform& rt = rectTransform();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0.5f, 0.5f});
        // The size is divided by the scale that the transform multiplies back: a 2160 pixel width
        // at scale 1.5 is 1440 units, and covers 2160 pixels again.
        rt.setSizeDelta(screen / s);
        transform().setPosition({screen * 0.5f, 0.0f});
        transform().setRotation(glm::quat(1, 0, 0, 0));
        transform().setLocalScale({s, s, 1.0f});
    }
    // Cleared only after the root's own rectangle is set, because those setters may mark the
    // layout dirty again and force another pass next time.
    layoutDirty_ = false;
    laidOut_ = now;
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
    layers(mode, out);
    return out;
}

void Canvas::layers(CanvasMode mode, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry<Canvas>::all()) {
        const bool root = c->isRoot();
        if (!root && !c->isLayer()) continue;
        // A nested layer counts as screen-space whatever its own renderMode says, since isLayer()
        // has already required a screen-space root.
        if ((root ? c->renderMode : CanvasMode::ScreenSpace) == mode && shown(*c)) out.push_back(c);
    }
    sortForDrawing(out);
}

} // namespace platform
