#include "input/DragCamera.h"

#include <algorithm>

#include "core/GameObject.h"
#include "render/Screen.h"

namespace platform {

void DragCamera::update() {
    tracker_.update();
    if (tracker_.fingers().empty() || Screen::height() <= 0) return;
    // The first finger leads; a second one does not make the drag twice as fast.
    const Touch& finger = tracker_.fingers().front();
    if (finger.phase == TouchPhase::Began) return;
    const float along = -finger.deltaPosition.y / static_cast<float>(Screen::height()) * unitsPerScreenHeight;
    if (along == 0.0f) return;
    const glm::vec3 position = transform().position();
    const float current = glm::dot(position, axis);
    const float next = std::clamp(current + along, std::min(minimum, maximum), std::max(minimum, maximum));
    transform().setPosition(position + axis * (next - current));
}

} // namespace platform
