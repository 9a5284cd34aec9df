/*
 * Ties the shared panel to the ledger's diamond chance; the text adds 1 to the current chance, so
 * 1 reads as 2%.
 */
#include "economy/Boost_Diamond.h"

#include "economy/UpgradeCalculate.h"

platform::Ref<UpgradeCalculate> Boost_Diamond::upgradeCalculate;

std::int32_t& Boost_Diamond::boostLevel(UpgradeCalculate& ledger) const { return ledger.Level_DiamondChance; }

void Boost_Diamond::recompute(UpgradeCalculate& ledger) const { ledger.updateDiamondChance(); }

std::string Boost_Diamond::valueText(UpgradeCalculate& ledger) const {
    return std::to_string(ledger.DiamondChance + 1) + percS;
}
