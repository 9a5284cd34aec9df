#pragma once
#include "economy/BoostPanel.h"

// The diamond boost: raises the chance that a bumper drops a diamond; shows the chance the next
// level gives (2% at level 1).
class Boost_Diamond : public BoostPanel {
public:
    static platform::Ref<UpgradeCalculate> upgradeCalculate;
    static constexpr const char* percS = "%";

protected:
    platform::Ref<UpgradeCalculate>& ledger() const override { return upgradeCalculate; }
    std::int32_t& boostLevel(UpgradeCalculate& ledger) const override;
    void recompute(UpgradeCalculate& ledger) const override;
    std::string valueText(UpgradeCalculate& ledger) const override;
};
