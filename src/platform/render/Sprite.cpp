#include "render/Sprite.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, std::string name, glm::vec4 border, glm::vec2 pivot,
               float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(pixelRect), name_(std::move(name)), border_(border), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

glm::vec2 Sprite::uv(glm::vec2 fraction) const {
    glm::vec2 texSize(texture_->width(), texture_->height());
    return (rect_.min() + fraction * rect_.size()) / texSize;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, std::string name) {
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), r, std::move(name));
}

} // namespace platform
