#pragma once
#include "platform/core/GameObject.h"

namespace platform {
class Label;
}
class UpgradeCalculate;

// The on-screen coin counter: the balance as money ($12.3k), rewritten every frame after all
// updates so a gain or a purchase shows in the frame it happened.
class CoinStats : public platform::Component {
public:
    platform::Ref<UpgradeCalculate> upgradeCalculate;
    platform::Ref<platform::Label> coinsText;

protected:
    void lateUpdate() override;
};
