/*
 * Copies the ledger's diamond balance into the label each frame, so a changed balance needs no
 * notification.
 */
#include "economy/UI_DiamondStats.h"

#include "economy/ExtensionMethods.h"
#include "economy/UpgradeCalculate.h"
#include "platform/ui/Label.h"

void UI_DiamondStats::lateUpdate() {
    if (upgradeCalculate && diamondText)
        diamondText->setText(ExtensionMethods::ScoreShowNoDollar(upgradeCalculate->playerDiamonds));
}
