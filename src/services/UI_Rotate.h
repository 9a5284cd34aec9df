#pragma once
#include "platform/core/Component.h"

// Turns its object clockwise about its own z axis, one whole turn every 8 s, for ever.
class UI_Rotate : public platform::Component {
public:
    static constexpr float turnSeconds = 8.0f;

protected:
    void start() override;
};
