/*
 * Reads, writes and pictures a switch for the settings components.
 */
#include "services/SettingSwitch.h"

#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"

using namespace platform;

// Only 0 counts as on; other stored numbers read as off.
bool SettingSwitch::isOn(std::string_view key) { return Prefs::getInt(key, 0) == 0; }

void SettingSwitch::store(std::string_view key, bool on) { Prefs::setInt(key, on ? 0 : 1); }

void SettingSwitch::show(const Ref<Image>& image, bool on, const std::shared_ptr<Sprite>& onSprite,
                         const std::shared_ptr<Sprite>& offSprite) {
    // A switch without a picture is left alone.
    if (image) image->setSprite(on ? onSprite : offSprite);
}
