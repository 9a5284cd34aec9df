/*
 * Finds its own image on waking and floats it up, going back to the pool when the rise ends.
 */
#include "playfield/UI_DiamondFX.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void UI_DiamondFX::awake() {
    RewardFX::awake();
    diamondImage = getComponent<platform::Image>();
}

void UI_DiamondFX::doMoveUp() {
    if (diamondImage) floatUp(*diamondImage, [this] { doDespawn(); });
}

void UI_DiamondFX::doDespawn() { returnToPool(0.05f); }
