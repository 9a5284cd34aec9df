/*
 * Keeps two flags, interactable and pressed, and turns them into a tint on the target graphic;
 * both flag setters skip unchanged values and otherwise end in applyLook().
 */
#include "ui/Button.h"

#include "core/GameObject.h"
#include "ui/Graphic.h"

namespace platform {

void Button::awake() {
    // A target set before awake is kept.
    if (!target_) target_ = getComponent<Graphic>();
    applyLook();
}

// Without this, a button disabled in mid-press would still look pressed once enabled again.
void Button::onDisable() { setPressed(false); }

void Button::setInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable_) setPressed(false);
    applyLook();
}

bool Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick_.invoke();
    return true;
}

void Button::setTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    applyLook();
}

Graphic* Button::targetGraphic() const { return target_.get(); }

void Button::setPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    applyLook();
}

void Button::applyLook() {
    Graphic* g = target_.get();
    if (!g) return;
    // Disabled wins over pressed.
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

} // namespace platform
