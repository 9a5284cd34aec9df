#pragma once
#include <memory>

#include "levels/ILevelFrame.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Sprite;
class SpriteRenderer;
} // namespace platform

// The picture frame around a finished level.
class Frame : public platform::Component, public ILevelFrame {
public:
    static constexpr float hiddenHeight = 100.0f;

    // Scene data.
    platform::Ref<platform::SpriteRenderer> sr;

    void setSprite(std::shared_ptr<platform::Sprite> sprite);
    // Out of sight above the field, and hidden.
    void resetFrame() override;
};
