/*
 * Keeps enabled keys in a registry, which press() walks until one key's button can be clicked.
 */
#include "ui/BackKey.h"

#include "core/GameObject.h"
#include "render/Registry.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

namespace platform {

void BackKey::onEnable() { Registry<BackKey>::add(this); }
void BackKey::onDisable() { Registry<BackKey>::remove(this); }

bool BackKey::press() {
    for (BackKey* key : Registry<BackKey>::all()) {
        Button* button = key->getComponent<Button>();
        auto* rect = key->getComponent<RectTransform>();
        glm::vec2 at;
        if (button == nullptr || rect == nullptr || !button->interactable() || !UiSystem::screenCenter(*rect, at)) continue;
        // The hit test at the button's own centre must find this very button; if something else is
        // found there, the next key is tried.
        if (UiSystem::buttonAt(at) == button) return button->click();
    }
    return false;
}

} // namespace platform
