#pragma once
#include "core/Component.h"

namespace platform {

// Makes the button on its object the back key's (Escape; Android's back) while no panel is open:
// a screen that is left by a BACK button is left by the back key too, as a modal panel is closed
// by it. The key presses the button only when a finger could: shown, interactable and not
// covered (by a loading screen, say). The first such button enabled wins.
class BackKey : public Component {
public:
    // Called by the UI system when the back key finds no modal open; true when a button took it.
    static bool press();

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace platform
