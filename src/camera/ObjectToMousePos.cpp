/*
 * Looks up the main camera once at start, then moves the given transform to the world point under
 * the pointer each frame.
 */
#include "camera/ObjectToMousePos.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace platform;

void ObjectToMousePos::start() { cam = Camera::main(); }

void ObjectToMousePos::update() {
    if (!cursorT || !cam) return;
    const glm::vec3 pointer = Input::mousePosition();
    cursorT->setPosition(cam->screenToWorldPoint({pointer.x, pointer.y, offsetZ}));
}
