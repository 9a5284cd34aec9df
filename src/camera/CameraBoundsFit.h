#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "camera/OrbitCamera.h"
#include "camera/ViewFit.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"

namespace platform {
class RectTransform;
}

// Keeps a set of world points (a play field's corners, a framed picture) whole in the part of
// the screen that the UI leaves free, on every window shape and after every resize. A cover is a
// screen-space rectangle of the UI (a top bar, a card panel, a button over the field): the free
// area is cut past it from whichever edge leaves the points the most room. Covers count whether
// shown or not, and a cover a tween is moving (a button's punch, a panel sliding in) counts where
// it last stood still, so the camera holds still while panels open and close and buttons bounce.
//
// Without an orbit rig the camera keeps its rotation and is moved (back, and across to centre the
// points in the free area). With one, the rig's distance is set from its home rotation, so a
// drag never changes how far the camera stands.
class CameraBoundsFit : public platform::Component {
public:
    std::vector<glm::vec3> points;
    glm::vec3 centre{0.0f};
    std::vector<platform::Ref<platform::RectTransform>> covers;
    float margin = 0.03f; // fraction of the screen kept clear around the points
    platform::Ref<OrbitCamera> orbit;

    // The free area in fractions of the screen, from the bottom-left.
    platform::Rect freeArea() const;
    // The screen rectangle (pixels) the points cover as the camera shows them now; empty without
    // points or a camera.
    platform::Rect pointsOnScreen() const;
    // Places the camera (or sets the rig's distance) now.
    void fit();

protected:
    void lateUpdate() override { fit(); }

private:
    ViewFit::Result solveFor(const platform::Rect& area) const;
    // Everything the fit depends on, as numbers: while it stays the same the last result holds,
    // so a still screen costs no search.
    void writeInputs(std::vector<float>& out) const;
    // Cover i's screen rectangle as the fit counts it; empty for a cover that is gone.
    platform::Rect coverBounds(std::size_t i) const;
    void keepStillBounds();

    // What pointsOnScreen last worked out, and from what.
    struct OnScreen {
        bool known = false;
        platform::Camera::ScreenProjection projection;
        std::vector<glm::vec3> points;
        platform::Rect rect;
    };

    std::vector<float> inputs_, lastInputs_;
    std::vector<platform::Rect> still_; // each cover's bounds when it was last not tweened
    ViewFit::Result last_;
    mutable OnScreen onScreen_;
};
