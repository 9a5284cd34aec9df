/*
 * Keeps the stored choice, the haptics package and the button picture in step;
 * updateHapticSettings copies the first to the other two.
 */
#include "services/HapticSettings.h"

#include "platform/services/Haptics.h"
#include "platform/ui/Image.h"
#include "services/SettingSwitch.h"

using namespace platform;

void HapticSettings::start() { updateHapticSettings(); }

void HapticSettings::updateHapticSettings() {
    const bool on = SettingSwitch::isOn(hapticPrefs);
    Haptics::setEnabled(on);
    SettingSwitch::show(hapticImage, on, onSprite, offSprite);
}

void HapticSettings::toggleHaptics() {
    // Stored before the package is flipped, because both lines negate its current state; swapped,
    // they would store the old choice.
    SettingSwitch::store(hapticPrefs, !Haptics::enabled());
    Haptics::setEnabled(!Haptics::enabled());
    updateHapticSettings();
}

void HapticSettings::dumpGlobal(nlohmann::json& root) const {
    root["HapticSettings"] = {{"on", Haptics::enabled()}, {"showsOnSprite", hapticImage && hapticImage->sprite() == onSprite}};
}
