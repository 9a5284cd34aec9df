/*
 * Moves the object to its target's screen point at start and in each late update; the virtual
 * placed() decides which coordinates are taken over.
 */
#include "services/UI_WorldPos.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

using namespace platform;

void UI_WorldPos::start() {
    cam = Camera::main();
    place();
}

void UI_WorldPos::lateUpdate() { place(); }

void UI_WorldPos::place() {
    if (!target) {
        gameObject().setActive(false);
        return;
    }
    if (!cam) return;
    const glm::vec3 s = cam->worldToScreenPoint(target->position());
    transform().setPosition(placed(s, transform().position()));
}
