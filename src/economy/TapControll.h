#pragma once
#include "platform/core/GameObject.h"

class UpgradeManager;

// The full-screen tap area: each tap gives a haptic pulse and a speed boost; the hint under it
// goes away once the player has tapped a few times.
class TapControll : public platform::Component {
public:
    platform::Ref<UpgradeManager> upgradeManager;
    platform::Ref<platform::GameObject> tapTouchText;
    int tapAmount = 0;

    void doTap();
};
