/*
 * Colours a label and can blink it; without a label on the object, nothing is drawn differently.
 */
#include "services/SublminalFlash.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "services/TextColor.h"

using namespace platform;

void SublminalFlash::start() {
    mytext = getComponent<Label>();
    if (!mytext) return;
    TextColor::paint(*mytext, txtColor);
    mytext->setEnabled(true);
}

void SublminalFlash::lateUpdate() {
    if (!flash) return;
    // Flipped before use, so the initial false shows first.
    flashBool = !flashBool;
    if (mytext) mytext->setEnabled(flashBool);
}
