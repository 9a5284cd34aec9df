#pragma once
#include "platform/core/GameObject.h"

namespace platform {
class Label;
}
class UpgradeCalculate;

// The on-screen diamond counter: the balance without "$", rewritten every frame after all updates.
class UI_DiamondStats : public platform::Component {
public:
    platform::Ref<UpgradeCalculate> upgradeCalculate;
    platform::Ref<platform::Label> diamondText;

protected:
    void lateUpdate() override;
};
