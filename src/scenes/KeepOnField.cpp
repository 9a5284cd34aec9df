#include "scenes/KeepOnField.h"

#include <algorithm>

#include "camera/CameraBoundsFit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Rect.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
// START with its breathing and sway at their largest.
constexpr float startHalfHeight = 90.0f;
// On the floor, a wall's thickness above the field's near edge.
constexpr float wallThickness = 35.0f;
constexpr float hintWidthShare = 0.9f;

KeepOnField* keep(Transform& root, const char* path, CameraBoundsFit& fit) {
    Transform* t = root.find(path);
    if (t == nullptr) {
        Log::warning("keep on field: no UI object ", path);
        return nullptr;
    }
    auto* keeper = t->gameObject().addComponent<KeepOnField>();
    keeper->fit = &fit;
    return keeper;
}
} // namespace

void KeepOnField::keepStartAndTapHint(CameraBoundsFit& fit, Transform& canvasRoot) {
    if (KeepOnField* start = keep(canvasRoot, "StartUI/StartButton", fit)) {
        start->halfHeight = startHalfHeight;
        for (const char* path : {"UpgradePanel", "GalleryButton", "BaseButton"})
            if (Transform* t = canvasRoot.find(path)) start->under.emplace_back(t->gameObject().getComponent<RectTransform>());
    }
    // The hint's height follows the field's near edge by itself.
    if (KeepOnField* hint = keep(canvasRoot, "TapHint", fit)) hint->widthShare = hintWidthShare;
}

void KeepOnField::awake() {
    if (const auto* rect = getComponent<RectTransform>()) builtWidth_ = rect->sizeDelta().x;
}

void KeepOnField::lateUpdate() {
    auto* rect = getComponent<RectTransform>();
    if (!fit || fit->points.empty() || rect == nullptr) return;
    const Rect field = fit->pointsOnScreen();
    const Transform* parent = transform().parent();
    const float pixelsPerUnit = parent ? parent->lossyScale().x : 1.0f;
    if (field.width <= 0.0f || pixelsPerUnit <= 0.0f) return;
    if (widthShare) rect->setSizeDelta({std::min(builtWidth_, *widthShare * field.width / pixelsPerUnit), rect->sizeDelta().y});
    glm::vec3 p = transform().position();
    p.x = field.x + field.width * 0.5f;
    const float halfWidth = rect->worldBounds().width * 0.5f;
    if (halfHeight) p.y = height(field, pixelsPerUnit, {p.x - halfWidth, p.x + halfWidth});
    transform().setPosition(p);
}

// In the way are the controls under the field across the control's span `span` (from x to x):
// the cards' band in portrait and the buttons beside it; in landscape the cards stand beside the
// field, and only the screen's bottom is under it.
float KeepOnField::height(const Rect& field, float pixelsPerUnit, glm::vec2 span) const {
    const float half = *halfHeight * pixelsPerUnit;
    float floor = 0.0f;
    for (const Ref<RectTransform>& other : under) {
        if (!other) continue;
        const Rect r = other->worldBounds();
        if (r.x < span.y && span.x < r.max().x && r.max().y <= field.y) floor = std::max(floor, r.max().y);
    }
    const float room = field.y - floor;
    return room >= 2.0f * half ? floor + room * 0.5f : field.y + wallThickness * pixelsPerUnit + half;
}
