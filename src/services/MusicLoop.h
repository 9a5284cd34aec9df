#pragma once
#include <memory>

#include "persistence/PreferenceKeys.h"
#include "platform/app/Dumpable.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace platform {
class Image;
class Sprite;
} // namespace platform

// The soft music under the game, with its own switch beside the sound switch, kept under
// "musicSettings" (0 or nothing: on, 1: off). The key toggles it where there is a keyboard. The
// sound switch mutes the music with everything else.
class MusicLoop : public platform::Component, public platform::Dumpable {
public:
    static constexpr const char* musicPrefs = PreferenceKeys::musicSettings;
    static constexpr const char* musicS = "music"; // the clip

    // Scene data.
    float volume = 0.22f;
    platform::KeyCode toggleKey = platform::KeyCode::M;
    platform::Ref<platform::Image> musicImage;
    std::shared_ptr<platform::Sprite> onSprite;
    std::shared_ptr<platform::Sprite> offSprite;

    static bool enabled();
    void toggleMusic();
    bool isPlaying() const { return voice_ != 0; }

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void follow(); // plays while switched on and a mixer is there, stops otherwise
    platform::AudioMixer* mixer_ = nullptr;
    platform::AudioMixer::VoiceId voice_ = 0;
};
