/*
 * Turns each tap into a haptic pulse and a speed boost; the sixth tap hides the hint.
 */
#include "economy/TapControll.h"

#include "economy/UpgradeManager.h"
#include "platform/services/Haptics.h"

using namespace platform;

void TapControll::doTap() {
    Haptics::pulse(HapticStrength::Medium);
    if (upgradeManager) upgradeManager->doTapSpeed();
    if (tapAmount > 6) return;
    if (tapAmount++ >= 5 && tapTouchText) tapTouchText->setActive(false);
}
