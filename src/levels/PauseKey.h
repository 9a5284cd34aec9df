#pragma once
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"

// Development aid: a key that breaks into a paused game.
class PauseKey : public platform::Component {
public:
    platform::KeyCode key = platform::KeyCode::Space;

protected:
    void update() override;
};
