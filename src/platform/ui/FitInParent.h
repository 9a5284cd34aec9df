#pragma once
#include "core/Component.h"

namespace platform {

// Shrinks a UI rectangle evenly, never grows it, so that it fits inside its parent with `margin`
// canvas units to spare on every side: a panel laid out for a tall phone still fits a landscape
// window.
class FitInParent : public Component {
public:
    float margin = 24.0f;

protected:
    void onEnable() override { fit(); } // already fitted on the first frame it shows
    void lateUpdate() override { fit(); }

private:
    void fit();
};

} // namespace platform
