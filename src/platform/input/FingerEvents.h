#pragma once
#include "core/Component.h"
#include "core/EventList.h"
#include "input/FingerTracker.h"

namespace platform {

// Tells when a finger (or the mouse with its button held) goes down on the screen while none was,
// and when the last one goes up. Fingers that start on the UI are left out, as are the frames
// while this component is disabled: disabling it with a finger down reports that finger up.
class FingerEvents : public Component {
public:
    EventList onFingerDown;
    EventList onFingerUp;

    FingerTracker& tracker() { return tracker_; }
    bool fingerDown() const { return down_; }

protected:
    void update() override;
    void onDisable() override;

private:
    FingerTracker tracker_;
    bool down_ = false;
};

} // namespace platform
