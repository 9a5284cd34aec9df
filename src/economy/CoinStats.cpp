/*
 * Writes the ledger's coin balance to its label once both references are set.
 */
#include "economy/CoinStats.h"

#include "economy/ExtensionMethods.h"
#include "economy/UpgradeCalculate.h"
#include "platform/ui/Label.h"

void CoinStats::lateUpdate() {
    if (upgradeCalculate && coinsText) coinsText->setText(ExtensionMethods::ScoreShow(upgradeCalculate->playerCoins));
}
