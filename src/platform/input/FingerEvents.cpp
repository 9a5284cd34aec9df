/*
 * Turns the tracker's per-frame answer into events by remembering the last one and firing only on
 * a change.
 */
#include "input/FingerEvents.h"

namespace platform {

void FingerEvents::update() {
    tracker_.update();
    const bool down = tracker_.anyDown();
    if (down == down_) return;
    down_ = down;
    (down ? onFingerDown : onFingerUp).invoke();
}

void FingerEvents::onDisable() {
    if (!down_) return;
    down_ = false;
    onFingerUp.invoke();
}

} // namespace platform
