#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
struct Rect;
class RectTransform;
class Transform;
} // namespace platform
class CameraBoundsFit;

// Keeps a control of the level screen with the play field as the camera shows it, whatever the
// window's shape: centred across the field, optionally under it or on its floor, and optionally
// no wider than a share of it. The field moves with the shape of the window and with the columns
// and bands of controls around it, so fixed fractions of the screen miss it.
class KeepOnField : public platform::Component {
public:
    platform::Ref<CameraBoundsFit> fit;
    // Half the control's height at its largest, in the canvas's units. Set, the control goes in
    // the middle of the room between the field and the highest of `under` in its way (or the
    // screen's bottom) when it fits there, clear of the picture; else on the floor along the
    // near wall. None: the control keeps its own height.
    std::optional<float> halfHeight;
    std::vector<platform::Ref<platform::RectTransform>> under;
    // The widest the control may be, as a share of the field's width. None: its own width.
    std::optional<float> widthShare;

    // The level's START control goes under the field or on its floor, and the tap hint along the
    // field's near edge.
    static void keepStartAndTapHint(CameraBoundsFit& fit, platform::Transform& canvasRoot);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    float height(const platform::Rect& field, float pixelsPerUnit, glm::vec2 span) const;
    float builtWidth_ = 0.0f;
};
