/*
 * Turns a sprite into world-space textured quads, one for a simple sprite and up to nine for a
 * sliced one. populate() works out matching column and row edges in world units and in sprite
 * fractions, then sends each cell to the draw list through the object's transform. Enabling and
 * disabling add the renderer to and remove it from the shared registry.
 */
#include "render/SpriteRenderer.h"

#include <utility>
#include <vector>

#include "core/Transform.h"
#include "render/Registry.h"

namespace platform {

void SpriteRenderer::populate(DrawList& out) const {
    if (!sprite_) return;
    const Sprite& s = *sprite_;
    const glm::vec2 size = drawMode == SpriteDrawMode::Sliced ? this->size : s.worldSize();
    // Puts the pivot on the object's origin: pivot (0.5, 0.5) and size (2, 1) start the quad at
    // (-1, -0.5).
    const glm::vec2 origin = -s.pivot() * size;
    const glm::mat4 world = transform().localToWorldMatrix();
    auto at = [&](glm::vec2 p) { return glm::vec3(world * glm::vec4(origin + p, 0.0f, 1.0f)); };
    // Column and row edges in world units and as fractions of the sprite: one cell for Simple,
    // three by three for Sliced.
    std::vector<float> xs{0.0f, size.x}, ys{0.0f, size.y}, us{0.0f, 1.0f}, vs{0.0f, 1.0f};
    if (drawMode == SpriteDrawMode::Sliced) {
        const glm::vec4 b = s.border();
        const glm::vec4 units = b / s.pixelsPerUnit();
        // A 20-pixel left border at 100 pixels per unit stays 0.2 units wide however large `size`
        // is.
        xs = {0.0f, units.x, size.x - units.z, size.x};
        ys = {0.0f, units.y, size.y - units.w, size.y};
        us = {0.0f, b.x / s.rect().width, 1.0f - b.z / s.rect().width, 1.0f};
        vs = {0.0f, b.y / s.rect().height, 1.0f - b.w / s.rect().height, 1.0f};
    }
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // A zero border gives a cell no width or height, so it adds no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            glm::vec2 uv0 = s.uv({us[i], vs[j]}), uv1 = s.uv({us[i + 1], vs[j + 1]});
            if (flipX) std::swap(uv0.x, uv1.x);
            if (flipY) std::swap(uv0.y, uv1.y);
            out.quad({at({xs[i], ys[j]}), at({xs[i + 1], ys[j]}), at({xs[i + 1], ys[j + 1]}), at({xs[i], ys[j + 1]})}, uv0,
                     uv1, color, s.texture().get());
        }
}

void SpriteRenderer::onEnable() { Registry<SpriteRenderer>::add(this); }
void SpriteRenderer::onDisable() { Registry<SpriteRenderer>::remove(this); }

} // namespace platform
