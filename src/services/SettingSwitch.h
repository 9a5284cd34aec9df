#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Ref.h"

namespace platform {
class Image;
class Sprite;
} // namespace platform

// What the settings' on/off switches share: a preference key holding 0 (or nothing) for on and
// 1 for off, and a button picture showing the state.
class SettingSwitch {
public:
    static bool isOn(std::string_view key);
    static void store(std::string_view key, bool on);
    static void show(const platform::Ref<platform::Image>& image, bool on, const std::shared_ptr<platform::Sprite>& onSprite,
                     const std::shared_ptr<platform::Sprite>& offSprite);
};
