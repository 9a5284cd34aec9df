/*
 * Asks the base each frame whether coins, or failing that diamonds, can buy something, and shows
 * the icon accordingly.
 */
#include "base/StageAlert.h"

#include "base/BaseManager.h"
#include "platform/core/GameObject.h"

void StageAlert::start() { baseManager = BaseManager::Instance; }

void StageAlert::lateUpdate() {
    if (!alertIcon || !baseManager) return;
    alertIcon->setActive(baseManager->checkForMoney() || baseManager->checkForDiamonds());
}
