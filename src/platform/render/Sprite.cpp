/*
 * Turns a sprite's pixel rectangle into texture coordinates and works out whether its nine-slice
 * middle is one flat colour. That answer costs a pixel scan, so it is kept until the texture's
 * version changes.
 */
#include "render/Sprite.h"

namespace platform {

// A pixelsPerUnit of zero or less becomes 100, so worldSize() never divides by zero.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, std::string name, glm::vec4 border, glm::vec2 pivot,
               float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(pixelRect), name_(std::move(name)), border_(border), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

glm::vec2 Sprite::uv(glm::vec2 fraction) const {
    glm::vec2 texSize(texture_->width(), texture_->height());
    return (rect_.min() + fraction * rect_.size()) / texSize;
}

std::optional<glm::vec4> Sprite::solidMiddle() const {
    if (border_ == glm::vec4(0.0f) || !texture_) return std::nullopt;
    if (middleVersion_ == texture_->version()) return middle_;
    middleVersion_ = texture_->version();
    // Cleared before the early returns below, so that "no single colour" is remembered for this
    // version too.
    middle_.reset();
    // Texels this far outside the middle still reach it through bilinear reads of the first mip
    // levels.
    constexpr int kReach = 4;
    // For a sprite 128 wide at x = 4 with borders of 44, the columns looked at are 44 up to, not
    // including, 92.
    const int x0 = static_cast<int>(rect_.x + border_.x) - kReach, x1 = static_cast<int>(rect_.x + rect_.width - border_.z) + kReach;
    const int y0 = static_cast<int>(rect_.y + border_.y) - kReach, y1 = static_cast<int>(rect_.y + rect_.height - border_.w) + kReach;
    if (x0 < rect_.x || y0 < rect_.y || x1 > rect_.x + rect_.width || y1 > rect_.y + rect_.height || x1 <= x0 || y1 <= y0)
        return middle_;
    const glm::u8vec4* pixels = texture_->pixels();
    const glm::u8vec4 first = pixels[static_cast<std::size_t>(y0) * texture_->width() + x0];
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels[static_cast<std::size_t>(y) * texture_->width() + x] != first) return middle_;
    middle_ = glm::vec4(first) / 255.0f;
    return middle_;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, std::string name) {
    // The size is read here, before `texture` is moved from.
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), r, std::move(name));
}

} // namespace platform
