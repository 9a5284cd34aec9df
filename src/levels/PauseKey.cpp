/*
 * Asks the development tools for a break when the chosen key goes down.
 */
#include "levels/PauseKey.h"

#include "platform/app/DevTools.h"
#include "platform/input/Input.h"

using namespace platform;

void PauseKey::update() {
    if (Input::getKeyDown(key)) DevTools::requestBreak();
}
