#include "scenes/LandscapeLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiFactory.h"

using namespace platform;
using Placement = OrientationLayout::Placement;

namespace {
constexpr float fieldCentreX = 0.36f; // the middle of the part the card column leaves free
constexpr float cardScale = 0.7f;

Placement anchoredAt(glm::vec2 anchor, glm::vec2 size, float scale = 1.0f) { return {anchor, anchor, size, {0, 0}, {0.5f, 0.5f}, scale}; }

void place(OrientationLayout& layout, Transform& root, const char* path, const Placement& landscape) {
    Transform* t = root.find(path);
    RectTransform* rect = t ? t->gameObject().getComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        Log::warning("landscape layout: no UI object ", path);
        return;
    }
    layout.entries.push_back({rect, OrientationLayout::current(*rect), landscape});
}
} // namespace

void LandscapeLayout::build(Transform& root) {
    auto& layout = *root.gameObject().addComponent<OrientationLayout>();
    // Right column from the bottom to below the buttons in the top right corner, 560 units wide.
    place(layout, root, "UpgradePanel", Placement{{1, 0}, {1, 1}, {560, -540}, {0, 0}, {1, 0}, 1.0f});
    const char* cards[] = {"UpgradePanel/BallAmountButton", "UpgradePanel/SpeedButton", "UpgradePanel/SizeButton",
                           "UpgradePanel/DamageButton"};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 cell(i % 2 ? 0.73f : 0.27f, i < 2 ? 0.74f : 0.26f);
        place(layout, root, cards[i], anchoredAt(cell, {236, 360}, cardScale));
    }
    // The column takes the right edge, so BASE goes to the left one, under GALLERY.
    place(layout, root, "BaseButton", Placement{{0, 0}, {0, 0}, {260, 110}, {30, 300}, {0, 0}, 1.0f});
    place(layout, root, "FailStamp", anchoredAt({fieldCentreX, 0.45f}, {720, 300}));
    // The panel's own scale belongs to its opening animation, so a holder around it is scaled.
    if (Transform* panel = root.find("FrameChoice/FrameChoicePanel")) {
        GameObject& holder = UiFactory::node(*panel->parent(), "FrameChoiceHolder", UiFactory::stretch());
        holder.transform().setSiblingIndex(panel->siblingIndex());
        RectTransform* rect = panel->gameObject().getComponent<RectTransform>();
        const glm::vec2 at = rect->anchoredPosition();
        panel->setParent(&holder.transform(), false);
        rect->setAnchoredPosition(at); // the same place on the holder's anchors
        place(layout, root, "FrameChoice/FrameChoiceHolder", Placement{{1, 0}, {1, 0}, {1000, 620}, {-30, 0}, {1, 0}, 0.58f});
    }
}
