/*
 * Ties the shared panel to the ledger's offline level and multiplier.
 */
#include "economy/Boost_OfflineReward.h"

#include <charconv>

#include "economy/UpgradeCalculate.h"

platform::Ref<UpgradeCalculate> Boost_OfflineReward::upgradeCalculate;

std::int32_t& Boost_OfflineReward::boostLevel(UpgradeCalculate& ledger) const { return ledger.Level_Offline; }

void Boost_OfflineReward::recompute(UpgradeCalculate& ledger) const { ledger.updateOfflineMultiplier(); }

std::string Boost_OfflineReward::valueText(UpgradeCalculate& ledger) const {
    // Takes the multiplier from the update's return value, so each redraw also runs that update.
    const float multiplier = ledger.updateOfflineMultiplier();
    char text[64];
    // Seven digits hide the float's binary error: 1.4f prints as 1.4, not 1.39999998.
    auto [end, ec] = std::to_chars(text, text + sizeof text, multiplier, std::chars_format::general, 7);
    return std::string(text, ec == std::errc() ? end : text) + percS;
}
