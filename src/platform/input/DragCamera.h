#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"
#include "input/FingerTracker.h"

namespace platform {

// Moves its object along one world axis under a dragging finger, so that the world follows the
// finger: a drag down the screen moves the object forward along the axis. The position along the
// axis stays within minimum … maximum. Fingers that start on the UI do not drag.
class DragCamera : public Component {
public:
    glm::vec3 axis{0.0f, 0.0f, 1.0f}; // a unit vector
    float minimum = 0.0f;             // along the axis, world units
    float maximum = 0.0f;
    // How far a drag over the whole height of the screen moves the object.
    float unitsPerScreenHeight = 10.0f;

    FingerTracker& tracker() { return tracker_; }

protected:
    void update() override;

private:
    FingerTracker tracker_;
};

} // namespace platform
