#pragma once
#include <memory>

#include "persistence/PreferenceKeys.h"
#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Sprite;
} // namespace platform

// The vibration switch: its button toggles the haptics package, the choice is kept under
// "hapticSettings", and the button's picture shows it. A fresh install has haptics on.
class HapticSettings : public platform::Component, public platform::Dumpable {
public:
    static constexpr const char* hapticPrefs = PreferenceKeys::hapticSettings;

    platform::Ref<platform::Image> hapticImage;
    std::shared_ptr<platform::Sprite> onSprite;
    std::shared_ptr<platform::Sprite> offSprite;

    void updateHapticSettings();
    void toggleHaptics();

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void start() override;
};
