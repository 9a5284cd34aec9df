#pragma once
#include <cstdint>
#include <string>

#include "economy/BigValue.h"
#include "platform/core/GameObject.h"

namespace platform {
class Button;
class Label;
} // namespace platform
class UpgradeCalculate;

// One diamond boost on its panel: a buy button, the price, the level and the boost's value. The
// three boosts differ only in the ledger level they raise, how the ledger recomputes after a
// purchase and the value they show; the rest lives here.
//
// Each boost class keeps its own static reference to the ledger, taken when a panel of that class
// starts; a panel enabled before any panel of its class has started neither listens to the
// ledger's updatedStats_event nor refreshes (its start refreshes it).
class BoostPanel : public platform::Component {
public:
    static constexpr const char* levelS = "LEVEL ";

    BigValue moneyReq; // the price of the next level, in diamonds
    // Scene data.
    platform::Ref<platform::Button> Button; // its click calls hit_Button
    platform::Ref<platform::Label> costText;
    platform::Ref<platform::Label> LevelText;
    platform::Ref<platform::Label> nextValueText;

    void hit_Button();

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    // The boost class's static ledger reference.
    virtual platform::Ref<UpgradeCalculate>& ledger() const = 0;
    virtual std::int32_t& boostLevel(UpgradeCalculate& ledger) const = 0;
    virtual void recompute(UpgradeCalculate& ledger) const = 0;
    virtual std::string valueText(UpgradeCalculate& ledger) const = 0;

private:
    void refreshButton();
    BigValue getButtonCost();
};
