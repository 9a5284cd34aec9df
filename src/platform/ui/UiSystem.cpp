#include "ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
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
    if (std::abs(facing) < 1e-6f) return false;
    const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
    if (distance < 0.0f) return false;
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
Handler handlerAbove(Graphic* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        Handler h;
        if (auto* b = t->gameObject().getComponent<Button>(); b && b->isActiveAndEnabled()) h.button = b;
        if (auto* e = t->gameObject().getComponent<PointerEvents>(); e && e->isActiveAndEnabled()) h.events = e;
        if (h.button || h.events) return h;
    }
    return {};
}
} // namespace

void UiSystem::layout() {
    for (CanvasMode mode : {CanvasMode::ScreenSpace, CanvasMode::WorldSpace})
        for (Canvas* c : Canvas::roots(mode)) c->updateLayout();
}

Graphic* UiSystem::raycast(glm::vec2 screenPoint) {
    std::vector<Canvas*> screen = Canvas::roots(CanvasMode::ScreenSpace);
    const Ray overlay{{screenPoint, -1.0e5f}, {0.0f, 0.0f, 1.0f}};
    for (auto it = screen.rbegin(); it != screen.rend(); ++it)
        if (Graphic* g = topmost(**it, overlay)) return g;
    std::vector<Canvas*> world = Canvas::roots(CanvasMode::WorldSpace);
    for (auto it = world.rbegin(); it != world.rend(); ++it) {
        Camera* camera = (*it)->worldCamera ? (*it)->worldCamera.get() : Camera::main();
        if (!camera) continue;
        if (Graphic* g = topmost(**it, camera->screenPointToRay({screenPoint, 0.0f}))) return g;
    }
    return nullptr;
}

void UiSystem::beginFrame() {
    layout();
    // copied: a click may load a scene or report more input
    const std::vector<PointerEvent> events = Input::pendingPointerEvents();
    for (const PointerEvent& e : events) handle(e);
}

void UiSystem::handle(const PointerEvent& event) {
    if (event.kind == PointerEvent::Kind::Move) return;
    if (event.kind == PointerEvent::Kind::Down) {
        Graphic* hit = raycast(event.position);
        const Handler h = handlerAbove(hit);
        Press press{event.fingerId, h.button, h.events};
        if (Button* b = press.button.get()) {
            if (!b->interactable()) return;
            b->setPressed(true);
        }
        if (PointerEvents* e = press.events.get()) e->onDown().invoke();
        if (press.button || press.events) presses_.push_back(press);
        return;
    }
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == event.fingerId; });
    if (it == presses_.end()) return;
    const Press press = *it;
    presses_.erase(it);
    Graphic* hit = raycast(event.position);
    if (Button* b = press.button.get()) {
        b->setPressed(false);
        if (handlerAbove(hit).button == b) b->click();
    }
    if (PointerEvents* e = press.events.get()) {
        e->onUp().invoke();
        if (handlerAbove(hit).events == e) e->onClick().invoke();
    }
}

} // namespace platform
