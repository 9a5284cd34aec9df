/*
 * Puts a small reward badge over each cube of a level. The layer is built once on the canvas, and
 * badge() is then called for each new level, emptying the layer before filling it again.
 */
#include "scenes/CubeBadges.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "playfield/Cube.h"
#include "scenes/UiFactory.h"
#include "scenes/UiPalette.h"
#include "services/UI_WorldPos.h"

using namespace platform;
using Box = UiFactory::Box;

Transform& CubeBadges::buildLayer(Transform& canvasRoot) { return UiFactory::node(canvasRoot, "CubeBadges", UiFactory::stretch()).transform(); }

void CubeBadges::badge(GameObject& level, Transform& layer) {
    // Everything under the layer is destroyed, so nothing but badges may be kept there.
    for (Transform* old : layer.children()) Object::destroy(&old->gameObject(), 0.0f);
    int n = 0;
    for (Cube* cube : level.getComponentsInChildren<Cube>(true)) {
        GameObject& anchor = UiFactory::node(layer, "Badge" + std::to_string(++n), UiFactory::at({0.5f, 0.5f}, {10, 10}));
        // The anchor follows the cube; the pill hangs from it with a fixed offset of 78 upwards.
        anchor.addComponent<UI_WorldPos>()->target = &cube->transform();
        // Above the cube, clear of its health number.
        Image& pill = UiFactory::image(anchor.transform(), "Pill", UiFactory::at({0.5f, 0.5f}, {150, 64}, {0, 78}), "pill", UiPalette::shade);
        // A press on the badge passes through to what lies beneath it.
        pill.raycastTarget = false;
        UiFactory::icon(pill.transform(), "Icon", Box{{0, 0.5f}, {0, 0.5f}, {48, 48}, {10, 0}, {0, 0.5f}}, "diamond");
        // In the 150 wide pill the icon covers 10 to 58 and this text, 90 wide, takes 58 to 148.
        Label& text = UiFactory::label(pill.transform(), "Reward", Box{{0, 0}, {1, 1}, {-60, 0}, {28, 0}, {0.5f, 0.5f}},
                                       "+" + std::to_string(Cube::diamondReward), 40);
        text.bold = true;
        // Built while the scene runs: a badge wakes here, as the screen around it already has.
        if (layer.gameObject().woken()) anchor.scene().engine().wake(anchor);
    }
}
