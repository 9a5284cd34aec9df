/*
 * Applies the stored sound choice to the audio mute and the button picture.
 */
#include "services/SoundSettings.h"

#include "platform/audio/Audio.h"
#include "platform/ui/Image.h"
#include "services/SettingSwitch.h"

using namespace platform;

void SoundSettings::start() { updateSoundSettings(); }

void SoundSettings::updateSoundSettings() {
    const bool on = SettingSwitch::isOn(soundPrefs);
    Audio::setMuted(!on);
    SettingSwitch::show(soundImage, on, onSprite, offSprite);
}

void SoundSettings::toggleSound() {
    // The current mute is the new on state: muted stores on, and the update then reads that back
    // and unmutes.
    SettingSwitch::store(soundPrefs, Audio::muted());
    updateSoundSettings();
}

void SoundSettings::dumpGlobal(nlohmann::json& root) const {
    root["SoundSettings"] = {{"on", !Audio::muted()}, {"showsOnSprite", soundImage && soundImage->sprite() == onSprite}};
}
