#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "render/Rect.h"
#include "render/Texture.h"

namespace platform {

// A rectangle of a texture with a pivot, a size in world units (pixelsPerUnit) and, for
// nine-slice drawing, a border in pixels (left, bottom, right, top) that keeps its size.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, std::string name = {}, glm::vec4 border = glm::vec4(0.0f),
           glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const std::string& name() const { return name_; }
    glm::vec4 border() const { return border_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Texture coordinates of a point given as a fraction of the sprite's rectangle.
    glm::vec2 uv(glm::vec2 fraction) const;
    // Size in world units, as a sprite renderer draws it.
    glm::vec2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
    // The colour (0…1) of the nine-slice middle when all its texels, and those a filtered or
    // mipmapped read of it reaches, are one colour: the middle of a rounded panel or button, which
    // then needs no texture read. None for a sprite without a border. Looked at again whenever
    // the texture changes.
    std::optional<glm::vec4> solidMiddle() const;

    // The whole of `texture` as one sprite.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, std::string name = {});

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    std::string name_;
    glm::vec4 border_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    mutable std::uint64_t middleVersion_ = 0; // of the texture when solidMiddle last looked
    mutable std::optional<glm::vec4> middle_;
};

} // namespace platform
