#pragma once
#include "economy/BoostPanel.h"

// The offline boost: raises the multiplier of offline earnings; shows the multiplier in force
// with up to 7 significant digits and "%" (1%, 1.4%, 1.6%).
class Boost_OfflineReward : public BoostPanel {
public:
    static platform::Ref<UpgradeCalculate> upgradeCalculate;
    static constexpr const char* percS = "%";

protected:
    platform::Ref<UpgradeCalculate>& ledger() const override { return upgradeCalculate; }
    std::int32_t& boostLevel(UpgradeCalculate& ledger) const override;
    void recompute(UpgradeCalculate& ledger) const override;
    std::string valueText(UpgradeCalculate& ledger) const override;
};
