/*
 * Gives drawable UI components access to their rectangle and canvas, and turns a local rectangle
 * into one world-space quad.
 */
#include "ui/Graphic.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

// The walk does not stop at the first canvas: each one found higher up replaces the last, so the
// outermost wins.
Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

// Corners run counter-clockwise from the bottom left, at z = 0 in the object's own space.
void Graphic::emit(DrawList& out, const glm::mat4& world, Rect r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color,
                   const Texture* texture) const {
    auto at = [&](float x, float y) { return glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f)); };
    out.quad({at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height)}, uv0,
             uv1, color, texture);
}

} // namespace platform
