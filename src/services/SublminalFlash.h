#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Label;
}

// Colours the text on its own object like TextColor and, while `flash` is set, shows it on one
// frame and hides it on the next (starting with shown). At 60 frames a second that is 30 flashes
// a second, ten times what photosensitivity guidance allows: the game's scenes never set `flash`.
class SublminalFlash : public platform::Component {
public:
    platform::Ref<platform::Label> mytext; // fetched at start
    bool flashBool = false;
    glm::vec4 txtColor{1.0f};
    bool flash = false;

protected:
    void start() override;
    void lateUpdate() override;
};
