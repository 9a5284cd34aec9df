#pragma once
#include "core/Component.h"

namespace platform {

// On a camera: draws the camera offset by the impulses of every enabled ImpulseSource, along the
// camera's own axes. The offset is the camera's view offset, never its transform, so whatever
// places the camera keeps doing so and a shake can never leave it somewhere else.
class ImpulseListener : public Component {
public:
    float gain = 1.0f;

protected:
    void lateUpdate() override;
    void onDisable() override;
};

} // namespace platform
