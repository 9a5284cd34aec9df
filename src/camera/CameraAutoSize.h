#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

// Keeps a camera's horizontal field of view whatever the screen's shape, by setting the vertical
// field of view of its lens from the screen's height-to-width ratio.
class CameraAutoSize : public platform::Component {
public:
    float horizontalFoV = 90.0f;
    bool isTesting = false; // re-fit every frame, to follow a changing window
    platform::Ref<platform::Camera> vcam;

    // The vertical field of view, in degrees, that keeps `horizontalDegrees` on a screen of this size.
    static float verticalFieldOfView(float horizontalDegrees, float screenWidth, float screenHeight);

protected:
    void start() override;
    void update() override;

private:
    void fit();
};
