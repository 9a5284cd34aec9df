#pragma once
#include <vector>

#include "input/Touch.h"

namespace platform {

// This frame's fingers, leaving out those that went down on the UI: a press on a button is the
// button's, not a drag of the world behind it. Each user keeps its own tracker and calls update
// once a frame.
class FingerTracker {
public:
    bool ignoreStartedOverGui = true;

    void update();
    // Fingers that are down (or went up this frame) and did not start over the UI, in touch order.
    const std::vector<Touch>& fingers() const { return fingers_; }
    // Whether any of them is still on the screen.
    bool anyDown() const;

private:
    std::vector<int> overGui_; // finger ids that went down on the UI, until they go up
    std::vector<Touch> fingers_;
};

} // namespace platform
