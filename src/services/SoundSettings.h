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

// The sound switch beside the vibration one: mutes or unmutes every sound of the game, keeps the
// choice under "soundSettings" (0 or nothing: on, 1: off) and shows it on its button.
class SoundSettings : public platform::Component, public platform::Dumpable {
public:
    static constexpr const char* soundPrefs = PreferenceKeys::soundSettings;

    platform::Ref<platform::Image> soundImage;
    std::shared_ptr<platform::Sprite> onSprite;
    std::shared_ptr<platform::Sprite> offSprite;

    void updateSoundSettings();
    void toggleSound();

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void start() override;
};
