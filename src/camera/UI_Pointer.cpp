/*
 * Moves its own transform to the mouse position at start and on each update; a press or release,
 * reported through updateSprite, swaps the picture and tweens its scale.
 */
#include "camera/UI_Pointer.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {
// Relative to a full scale of 1, which a release returns to.
constexpr float kPressedScale = 0.95f;
constexpr float kPressDuration = 0.05f;
} // namespace

void UI_Pointer::start() { follow(); }
void UI_Pointer::update() { follow(); }
void UI_Pointer::follow() { transform().setPosition(Input::mousePosition()); }

void UI_Pointer::updateSprite(bool down) {
    Image* target = image.get();
    // Without an image, the running tween is left alone too.
    if (target == nullptr) return;
    target->setSprite(down ? cursorDown : cursorUp);
    // A release during the press's shrink takes over from where the shrink got to.
    press_.kill();
    press_ = Engine::current()->tweens().scale(target->transform(), down ? kPressedScale : 1.0f, kPressDuration).setEase(Ease::Linear);
}
