#include "render/DrawList.h"

#include <algorithm>

namespace platform {

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::quad(const Corners& c, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, const Texture* texture) {
    add(c, uv0, uv1, color, texture ? QuadKind::Textured : QuadKind::Plain, texture);
}

void DrawList::glyph(const Corners& c, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color) {
    add(c, uv0, uv1, color, QuadKind::Glyph, nullptr);
}

void DrawList::add(const Corners& c, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, QuadKind kind,
                   const Texture* texture) {
    if (color.w <= 0.0f) return;
    const bool fits = !batches_.empty() && (!texture || !batches_.back().texture || batches_.back().texture == texture);
    if (!fits) batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
    if (texture) batches_.back().texture = texture;

    const glm::u8vec4 rgba(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    const float k = static_cast<float>(kind);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({c[0], {uv0.x, uv0.y}, rgba, k});
    vertices_.push_back({c[1], {uv1.x, uv0.y}, rgba, k});
    vertices_.push_back({c[2], {uv1.x, uv1.y}, rgba, k});
    vertices_.push_back({c[3], {uv0.x, uv1.y}, rgba, k});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
    batches_.back().kinds |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
}

} // namespace platform
