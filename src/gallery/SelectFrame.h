#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Frame;
class GamePlayManager;
namespace platform {
class Image;
}

// One frame option of the frame-choice panel.
class SelectFrame : public platform::Component {
public:
    // Scene data.
    int currentFrame = 0;
    platform::Ref<platform::Image> buttonSprite;

    // Taken when the option starts.
    platform::Ref<Frame> frame;
    platform::Ref<GamePlayManager> gamePlayManager;

    // Puts this option's frame on the level frame and on the option's button.
    void doFrameChange();

protected:
    void start() override;
};
