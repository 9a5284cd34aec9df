#pragma once
#include "economy/BoostPanel.h"

// The profit boost: raises the multiplier on every coin gain; shows the multiplier in force (x1.2).
class Boost_Profit : public BoostPanel {
public:
    static platform::Ref<UpgradeCalculate> upgradeCalculate;
    static constexpr const char* xMultS = "x";

protected:
    platform::Ref<UpgradeCalculate>& ledger() const override { return upgradeCalculate; }
    std::int32_t& boostLevel(UpgradeCalculate& ledger) const override;
    void recompute(UpgradeCalculate& ledger) const override;
    std::string valueText(UpgradeCalculate& ledger) const override;
};
