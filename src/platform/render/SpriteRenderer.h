#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "render/DrawList.h"
#include "render/Sprite.h"

namespace platform {

enum class SpriteDrawMode { Simple, Sliced };

// A sprite standing in the world on its object's x-y plane, facing −z (towards a camera that
// looks along +z). Simple draws the sprite at its own size; Sliced stretches it to `size` in
// world units, keeping its border.
class SpriteRenderer : public Component {
public:
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }

    glm::vec4 color{1.0f};
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1.0f};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // Appends the sprite's quads in world space.
    void populate(DrawList& out) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Sprite> sprite_;
};

} // namespace platform
