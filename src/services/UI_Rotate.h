#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

// Turns its object clockwise about its own z axis, one whole turn every 8 s, for ever. A level
// teardown stops every tween of the game; the turn picks up again the next time the object shows.
class UI_Rotate : public platform::Component {
public:
    static constexpr float turnSeconds = 8.0f;

protected:
    void start() override;
    void onEnable() override;

private:
    void play();
    platform::TweenHandle turn;
};
