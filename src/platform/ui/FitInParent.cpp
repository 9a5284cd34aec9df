/*
 * Sets the object's scale from its own and its parent's rectangle, on enabling and again in every
 * late update.
 */
#include "ui/FitInParent.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "ui/RectTransform.h"

namespace platform {

void FitInParent::fit() {
    RectTransform* own = getComponent<RectTransform>();
    Transform* parent = transform().parent();
    RectTransform* outer = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
    if (own == nullptr || outer == nullptr) return;
    const glm::vec2 room = outer->rect().size() - 2.0f * margin;
    const glm::vec2 size = own->rect().size();
    if (size.x <= 0 || size.y <= 0) return;
    // The tighter axis decides: room 752×552 for a 1000×1104 panel gives min(0.752, 0.5) = 0.5.
    const float scale = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, 1.0f);
    transform().setLocalScale(glm::vec3(scale));
}

} // namespace platform
