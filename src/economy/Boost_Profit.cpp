/*
 * Ties the shared panel to the ledger's profit multiplier, which the text reads as last computed.
 */
#include "economy/Boost_Profit.h"

#include <charconv>

#include "economy/UpgradeCalculate.h"

platform::Ref<UpgradeCalculate> Boost_Profit::upgradeCalculate;

std::int32_t& Boost_Profit::boostLevel(UpgradeCalculate& ledger) const { return ledger.Level_Multiplier; }

void Boost_Profit::recompute(UpgradeCalculate& ledger) const { ledger.updateMultiplier(); }

// One decimal, "." whatever the device's language: x1.0, x1.2, x1.3.
std::string Boost_Profit::valueText(UpgradeCalculate& ledger) const {
    char text[64];
    // Rounds to the nearest tenth: 1.26 reads x1.3, and a smaller rise can leave the text
    // unchanged.
    auto [end, ec] = std::to_chars(text, text + sizeof text, ledger.MultiplierValue, std::chars_format::fixed, 1);
    return xMultS + std::string(text, ec == std::errc() ? end : text);
}
