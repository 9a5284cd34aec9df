/*
 * Starts one endless linear tween that turns the object by -360 degrees about z, and starts it
 * again on enabling if it is no longer active.
 */
#include "services/UI_Rotate.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

void UI_Rotate::start() { play(); }

void UI_Rotate::onEnable() {
    if (started()) play();
}

void UI_Rotate::play() {
    if (turn.isActive()) return;
    turn = Engine::current()
               ->tweens()
               .rotateLocal(transform(), {0.0f, 0.0f, -360.0f}, turnSeconds)
               .setRelative()
               .setEase(Ease::Linear)
               .setLoops(-1, LoopType::Restart);
}
