/*
 * Builds the settings button and the modal panel it opens, with one switch row per setting. Each
 * builder gives its setting component the row's picture and the two sprites for on and off, then
 * connects the switch to the component's toggle method. The vibration and sound components are
 * added to the managers object here, while the music component must already be in the scene.
 */
#include "scenes/SettingsPanel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/UiFactory.h"
#include "scenes/UiPalette.h"
#include "services/HapticSettings.h"
#include "services/MusicLoop.h"
#include "services/SoundSettings.h"

using namespace platform;
using Box = UiFactory::Box;

namespace {
constexpr auto corner = UiFactory::corner;
constexpr float kRowHeight = 170.0f;
constexpr float kTitleSpace = 170.0f;

// The parts of a row that a setting needs: the button to press and the picture that shows its
// state.
struct Switch {
    Button& button;
    Image& picture;
};

// Row `index` from the top: the caption on the left, the switch on the right.
Switch switchRow(Transform& panel, const std::string& name, const std::string& caption, int index) {
    // Offsets run down from the panel's top: row 2 starts at -170 - 340 = -510. The row is drawn
    // 20 shorter than its slot, which makes the gap to the next one.
    const float y = -kTitleSpace - kRowHeight * static_cast<float>(index);
    Image& row = UiFactory::image(panel, name, Box{{0, 1}, {1, 1}, {-80, kRowHeight - 20}, {0, y}, {0.5f, 1}}, "panel", UiPalette::shade);
    Label& text = UiFactory::label(row.transform(), "Caption", Box{{0, 0.5f}, {0, 0.5f}, {440, 80}, {40, 0}, {0, 0.5f}}, caption, 52);
    text.alignment = TextAlign::Left;
    text.bold = true;
    Button& button = UiFactory::button(row.transform(), "Toggle", corner({1, 0.5f}, {200, 120}, {-24, 0}), "", UiPalette::blue);
    Image& picture = UiFactory::icon(button.transform(), "State", UiFactory::at({0.5f, 0.54f}, {90, 90}), "white");
    return {button, picture};
}

void buildHaptics(Transform& panel, GameObject& managers) {
    // Kept on the managers object, so the component does not depend on the panel being open.
    auto& haptics = *managers.addComponent<HapticSettings>();
    Switch s = switchRow(panel, "VibrationRow", "VIBRATION", 0);
    haptics.hapticImage = &s.picture;
    haptics.onSprite = SpriteLibrary::get("vibrate_on");
    haptics.offSprite = SpriteLibrary::get("vibrate_off");
    // switchRow names every button "Toggle"; the new name tells the switches apart.
    s.button.gameObject().setName("HapticsToggle");
    s.button.onClick().add(&haptics, &HapticSettings::toggleHaptics);
}

void buildSound(Transform& panel, GameObject& managers) {
    auto& sound = *managers.addComponent<SoundSettings>();
    Switch s = switchRow(panel, "SoundRow", "SOUND", 1);
    sound.soundImage = &s.picture;
    sound.onSprite = SpriteLibrary::get("sound_on");
    sound.offSprite = SpriteLibrary::get("sound_off");
    s.button.gameObject().setName("SoundToggle");
    s.button.onClick().add(&sound, &SoundSettings::toggleSound);
}
void buildMusic(Transform& panel, GameObject& managers) {
    GameObject* sounds = managers.scene().find("Sounds");
    auto* music = sounds ? sounds->getComponent<MusicLoop>() : nullptr;
    // Without a "Sounds" object that carries a MusicLoop there is nothing to switch, so the row is
    // left out. The scene's sounds must therefore be built before this panel.
    if (music == nullptr) return;
    Switch s = switchRow(panel, "MusicRow", "MUSIC", 2);
    music->musicImage = &s.picture;
    music->onSprite = SpriteLibrary::get("music_on");
    music->offSprite = SpriteLibrary::get("music_off");
    s.button.gameObject().setName("MusicToggle");
    s.button.onClick().add(music, &MusicLoop::toggleMusic);
}
} // namespace

void SettingsPanel::build(Transform& canvasRoot, GameObject& managers) {
    Button& open = UiFactory::button(canvasRoot, "SettingsButton", UiFactory::corner({0, 1}, {120, 120}, {170, -390}), "", UiPalette::blue);
    UiFactory::icon(open.transform(), "Gear", UiFactory::at({0.5f, 0.54f}, {84, 84}), "gear");
    // With three rows this is 170 + 510 + 40 = 720. The height is fixed before the rows are built,
    // so it stays the same when the music row is left out.
    const float height = kTitleSpace + kRowHeight * switchRows + 40.0f;
    Transform& panel = UiFactory::modal(canvasRoot, "SettingsPanel", "SETTINGS", {860, height});
    buildHaptics(panel, managers);
    buildSound(panel, managers);
    buildMusic(panel, managers);
    GameObject* panelObject = &panel.parent()->gameObject();
    open.onClick().add(&open, [panelObject] { panelObject->setActive(true); });
}
