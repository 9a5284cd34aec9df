#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Image;
class Sprite;
} // namespace platform

// A pointer picture on a screen-space canvas that follows the pointer and shrinks a little while
// pressed.
class UI_Pointer : public platform::Component {
public:
    platform::Ref<platform::Image> image;
    std::shared_ptr<platform::Sprite> cursorUp;
    std::shared_ptr<platform::Sprite> cursorDown;

    void updateSprite(bool down);

protected:
    void start() override;
    void update() override;

private:
    void follow();
    platform::TweenHandle press_;
};
