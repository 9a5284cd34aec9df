/*
 * Finds the graphic under a screen point and turns pointer and Escape input into presses, clicks
 * and dismissals. Layout runs first in a frame, so hit tests see current rectangles. A pointer
 * going down records its targets under its finger; when that finger comes up, the point is cast
 * again and a target is clicked only if it is still the one found. Casting goes through the layers
 * against drawing order and ends at the top modal when one is open.
 */
#include "ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Registry.h"
#include "ui/BackKey.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Modal.h"
#include "ui/PointerEvents.h"
#include "ui/RectTransform.h"

namespace platform {
namespace {
// Where `ray` meets the graphic's plane, in the graphic's own space; false when it misses.
bool hits(Graphic& g, const Ray& ray) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return false;
    const Transform& t = g.transform();
    const glm::vec3 normal = t.forward();
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::abs(facing) < 1e-6f) return false;
    const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
    // A negative distance puts the plane behind the ray's origin.
    if (distance < 0.0f) return false;
    // In local space a turned or scaled graphic can be tested against its plain rectangle.
    const glm::vec3 local = t.inverseTransformPoint(ray.getPoint(distance));
    return rt->rect().contains(glm::vec2(local));
}

Graphic* topmost(Canvas& canvas, const Ray& ray) {
    std::vector<Graphic*> graphics;
    canvas.collectGraphics(graphics);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->raycastTarget && hits(**it, ray)) return *it;
    return nullptr;
}

// The nearest object at or above the hit graphic that handles the pointer: its button and its
// pointer events, either of which may be missing.
struct Handler {
    Button* button = nullptr;
    PointerEvents* events = nullptr;
};
// The climb ends at the first object with either component, so a child that has only pointer
// events hides a button further up.
Handler handlerAbove(Graphic* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        Handler h;
        if (auto* b = t->gameObject().getComponent<Button>(); b && b->isActiveAndEnabled()) h.button = b;
        if (auto* e = t->gameObject().getComponent<PointerEvents>(); e && e->isActiveAndEnabled()) h.events = e;
        if (h.button || h.events) return h;
    }
    return {};
}

// The modal whose backdrop is the hit graphic itself (not something on the panel).
Modal* backdropOf(Graphic* hit) {
    if (hit == nullptr) return nullptr;
    auto* m = hit->getComponent<Modal>();
    return m && m->isActiveAndEnabled() ? m : nullptr;
}
} // namespace

void UiSystem::layout() {
    // Each root canvas lays out its own tree: drawing order plays no part, so there is no sort.
    const std::vector<Canvas*>& all = Registry<Canvas>::all();
    for (CanvasMode mode : {CanvasMode::ScreenSpace, CanvasMode::WorldSpace})
        for (std::size_t i = 0; i < all.size(); ++i)
            if (Canvas* c = all[i]; c != nullptr && c->renderMode == mode && c->isRoot() && c->gameObject().activeInHierarchy())
                c->updateLayout();
}

std::vector<Canvas*> UiSystem::drawLayers() {
    std::vector<Canvas*> layers = Canvas::layers(CanvasMode::ScreenSpace);
    const Modal* top = Modal::top();
    if (top == nullptr) return layers;
    // Only layers that carry another active modal go; ordinary canvases below the top modal are
    // still drawn.
    std::erase_if(layers, [top](Canvas* c) {
        const auto* m = c->getComponent<Modal>();
        return m != nullptr && m != top && m->isActiveAndEnabled();
    });
    return layers;
}

Graphic* UiSystem::raycast(glm::vec2 screenPoint) {
    const std::vector<Canvas*> screen = drawLayers();
    const Modal* top = Modal::top();
    // Screen-space canvases are laid out in pixels, so the point serves as x and y; the ray starts
    // far in front and runs along +z.
    const Ray overlay{{screenPoint, -1.0e5f}, {0.0f, 0.0f, 1.0f}};
    for (auto it = screen.rbegin(); it != screen.rend(); ++it) {
        if (Graphic* g = topmost(**it, overlay)) return g;
        // Returning, not breaking, also keeps the press from world-space canvases.
        if (top && *it == top->canvas()) return nullptr;
    }
    std::vector<Canvas*> world = Canvas::roots(CanvasMode::WorldSpace);
    for (auto it = world.rbegin(); it != world.rend(); ++it) {
        Camera* camera = (*it)->worldCamera ? (*it)->worldCamera.get() : Camera::main();
        if (!camera) continue;
        if (Graphic* g = topmost(**it, camera->screenPointToRay({screenPoint, 0.0f}))) return g;
    }
    return nullptr;
}

Button* UiSystem::buttonAt(glm::vec2 screenPoint) { return handlerAbove(raycast(screenPoint)).button; }

bool UiSystem::screenCenter(RectTransform& rect, glm::vec2& out) {
    const glm::vec3 world = rect.transform().transformPoint(glm::vec3(rect.rect().center(), 0.0f));
    Canvas* root = nullptr;
    // There is no early exit, so the outermost canvas wins; its mode and camera decide the
    // conversion.
    for (Transform* t = &rect.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    if (root == nullptr) return false;
    if (root->renderMode == CanvasMode::ScreenSpace) {
        out = glm::vec2(world);
        return true;
    }
    Camera* camera = root->worldCamera ? root->worldCamera.get() : Camera::main();
    if (camera == nullptr) return false;
    out = glm::vec2(camera->worldToScreenPoint(world));
    return true;
}

void UiSystem::beginFrame() {
    layout();
    // copied: a click may load a scene or report more input
    const std::vector<PointerEvent> events = Input::pendingPointerEvents();
    for (const PointerEvent& e : events) handle(e);
    // Checked after the pointer events, so it acts on the modal that is on top once this frame's
    // clicks are done.
    if (Input::keyPressedSinceLastFrame(KeyCode::Escape)) {
        if (Modal* top = Modal::top()) top->dismiss();
        else BackKey::press();
    }
}

void UiSystem::handle(const PointerEvent& event) {
    if (event.kind == PointerEvent::Kind::Move) return;
    if (event.kind == PointerEvent::Kind::Down) {
        Graphic* hit = raycast(event.position);
        const Handler h = handlerAbove(hit);
        Press press{event.fingerId, h.button, h.events, backdropOf(hit)};
        if (Button* b = press.button.get()) {
            // A disabled button swallows the press: nothing is recorded, so the release does
            // nothing either.
            if (!b->interactable()) return;
            b->setPressed(true);
        }
        if (PointerEvents* e = press.events.get()) e->onDown().invoke();
        if (press.button || press.events || press.backdrop) presses_.push_back(press);
        return;
    }
    // Every kind other than Move and Down ends the press of its finger; one that recorded nothing
    // is ignored.
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == event.fingerId; });
    if (it == presses_.end()) return;
    const Press press = *it;
    // Copied and removed before any callback runs, since a callback that changes the list would
    // invalidate the iterator.
    presses_.erase(it);
    Graphic* hit = raycast(event.position);
    if (Button* b = press.button.get()) {
        b->setPressed(false);
        // Sliding off before release cancels the click, while sliding off and back still counts.
        if (handlerAbove(hit).button == b) b->click();
    }
    if (PointerEvents* e = press.events.get()) {
        // Up is sent wherever the finger is released, so it pairs with the earlier down; the click
        // needs the same receiver under the point.
        e->onUp().invoke();
        if (handlerAbove(hit).events == e) e->onClick().invoke();
    }
    // A drag that starts on the backdrop and ends on the panel leaves the modal open.
    if (Modal* m = press.backdrop.get(); m && backdropOf(hit) == m) m->dismiss();
}

} // namespace platform
