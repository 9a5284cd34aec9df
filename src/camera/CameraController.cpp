#include "camera/CameraController.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

using namespace platform;

void CameraController::update() {
    const glm::vec3 mouse = Input::mousePosition();
    // On a touch screen the pointer jumps to where a finger lands: that jump is no drag.
    const bool dragging = Input::getMouseButton(0) && !Input::getMouseButtonDown(0);
    if (dragging && _cam) {
        const glm::vec3 delta = mouse - _prevMousePos;
        const float perPixel = 360.0f / static_cast<float>(Screen::height());
        _cam->Move(delta.x * perPixel, -(delta.y * perPixel));
    }
    _prevMousePos = mouse;
}
