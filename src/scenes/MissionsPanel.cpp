/*
 * Builds the missions button and its modal panel, and hands their widgets to the missions. Each
 * row stores pointers to its bar, labels and reward button in the Mission it stands for, and a
 * press on that button goes straight to collect_reward. The order counts: the alert marker takes
 * the reward buttons from the missions, so it is attached once the rows have set them. The four
 * missions must exist beforehand, as their pointers are dereferenced here.
 */
#include "scenes/MissionsPanel.h"

#include <string>

#include "economy/Alert_Icon.h"
#include "missions/MissionManager.h"
#include "missions/Mission_Playtime.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/UiFactory.h"
#include "scenes/UiPalette.h"

using namespace platform;
using Box = UiFactory::Box;

namespace {
constexpr glm::vec4 kTextShadow{0, 0, 0, 0.45f};

constexpr auto corner = UiFactory::corner;
// Anchored to the parent's left edge at height fraction y and centred on that height, x units in.
Box leftAt(float y, glm::vec2 size, float x) { return Box{{0, y}, {0, y}, size, {x, 0}, {0, 0.5f}}; }

Label& boldLabel(Transform& parent, const std::string& name, const Box& box, float fontSize, TextAlign alignment) {
    Label& label = UiFactory::label(parent, name, box, "", fontSize);
    label.bold = true;
    label.alignment = alignment;
    label.shadowColor = kTextShadow;
    return label;
}

// One mission's row: its name, the bar with "counter /target" over it, and the reward button
// showing the diamonds it pays.
void missionRow(Transform& panel, Mission& mission, const std::string& name, const std::string& title, float y,
                glm::vec4 color) {
    Image& row = UiFactory::image(panel, name, Box{{0, y}, {1, y}, {-80, 250}, {0, 0}, {0.5f, 0.5f}}, "panel", UiPalette::shade);
    Transform& t = row.transform();
    UiFactory::label(t, "Title", leftAt(0.74f, {560, 70}, 40), title, 48).alignment = TextAlign::Left;

    Image& fill = UiFactory::bar(t, "ProgressBar", leftAt(0.34f, {560, 76}, 40), {1, 1, 1, 0.16f}, color);
    // UiFactory::bar returns the fill, so the labels go on its parent and are laid out over the
    // whole bar.
    Transform& bar = *fill.transform().parent();
    mission.progressBar = &fill;
    // "counter" ends and "/target" begins at the bar's middle.
    const Box leftHalf{{0.5f, 0}, {0.5f, 1}, {270, 0}, {0, 0}, {1, 0.5f}};
    // Half of the 560-wide bar is 280, so a label of 270 stops 10 short of the bar's end.
    const Box rightHalf{{0.5f, 0}, {0.5f, 1}, {270, 0}, {0, 0}, {0, 0.5f}};
    mission.currentProgressText = &boldLabel(bar, "Progress", leftHalf, 42, TextAlign::Right);
    mission.targetText = &boldLabel(bar, "Target", rightHalf, 42, TextAlign::Left);

    Button& collect = UiFactory::button(t, "RewardButton", corner({1, 0.5f}, {230, 170}, {-30, 0}), "", UiPalette::green);
    UiFactory::label(collect.transform(), "Caption", UiFactory::at({0.5f, 0.73f}, {210, 50}), "CLAIM", 38).bold = true;
    UiFactory::icon(collect.transform(), "Icon", leftAt(0.36f, {60, 60}, 28), "diamond");
    // On the 230-wide button this leaves a label 130 wide, its centre moved 36 to the right: it
    // runs from 86 to 216, next to the icon, which ends at 88.
    const Box besideIcon{{0, 0.36f}, {1, 0.36f}, {-100, 64}, {36, 0}, {0.5f, 0.5f}};
    mission.rewardText = &boldLabel(collect.transform(), "Reward", besideIcon, 46, TextAlign::Center);
    collect.onClick().add(&mission, &Mission::collect_reward);
    mission.rewardButton = &collect;
}

// The button that opens the panel, under the coin counter; its marker shows while a reward can
// be collected, and its strip fills with the play-time mission. Built before the panel, which
// covers it when open.
Button& openButton(Transform& root, Mission_Playtime& playtime) {
    Button& open = UiFactory::button(root, "MissionsButton", corner({0, 1}, {260, 120}, {30, -250}), "", UiPalette::purple);
    Transform& t = open.transform();
    UiFactory::label(t, "Caption", UiFactory::at({0.5f, 0.58f}, {240, 60}), "MISSIONS", 40).bold = true;
    const Box strip{{0, 0}, {1, 0}, {-48, 14}, {0, 20}, {0.5f, 0}};
    // The play-time mission drives two bars: this strip through progressBar2 and the one in its
    // row through progressBar.
    playtime.progressBar2 = &UiFactory::bar(t, "PlaytimeBar", strip, {0, 0, 0, 0.3f}, UiPalette::gold);
    return open;
}

void watchRewards(Button& open, const MissionManager& missions) {
    // The positive offset pushes the marker 14 units out over the button's top right corner.
    Image& marker = UiFactory::icon(open.transform(), "AlertMarker", corner({1, 1}, {54, 54}, {14, 14}), "circle", UiPalette::red);
    auto* alert = open.gameObject().addComponent<Alert_Icon>();
    alert->alertGo = &marker.gameObject();
    alert->buttons = {missions.mission_DestroyCubes->rewardButton, missions.mission_DoLevels->rewardButton,
                      missions.mission_DoUpgrades->rewardButton, missions.mission_Playtime->rewardButton};
}
} // namespace

GameObject& MissionsPanel::build(Transform& canvasRoot, MissionManager& missions) {
    Button& open = openButton(canvasRoot, *missions.mission_Playtime);
    Transform& panel = UiFactory::modal(canvasRoot, "MissionsPanel", "MISSIONS", {960, 1380});
    // Rows are 0.205 of the panel's height apart, about 283 of 1380, which leaves some 33 between
    // rows 250 high.
    missionRow(panel, *missions.mission_DestroyCubes, "CubesRow", "DESTROY CUBES", 0.75f, UiPalette::red);
    missionRow(panel, *missions.mission_DoLevels, "LevelsRow", "WIN LEVELS", 0.545f, UiPalette::gold);
    missionRow(panel, *missions.mission_DoUpgrades, "UpgradesRow", "BUY UPGRADES", 0.34f, UiPalette::green);
    missionRow(panel, *missions.mission_Playtime, "PlaytimeRow", "PLAY TIME", 0.135f, UiPalette::purple);
    // The panel's parent is the dimmed screen around it; switching that object shows both
    // together.
    GameObject* panelObject = &panel.parent()->gameObject();
    open.onClick().add(&open, [panelObject] { panelObject->setActive(true); });
    watchRewards(open, missions);
    return *panelObject;
}
