/*
 * Subscribes to the Button on its own object once, at awake; without one it does nothing.
 */
#include "playfield/ButtonSound.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "playfield/SoundBoard.h"

using namespace platform;

void ButtonSound::awake() {
    if (auto* button = getComponent<Button>()) button->onClick().add(this, &ButtonSound::pressed);
}

void ButtonSound::pressed() { SoundBoard::playIfAny(clip); }
