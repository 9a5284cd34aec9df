#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class Transform;
} // namespace platform

// Keeps an object under the pointer, `offsetZ` in front of the main camera.
class ObjectToMousePos : public platform::Component {
public:
    platform::Ref<platform::Transform> cursorT;
    float offsetZ = 10.0f;
    platform::Ref<platform::Camera> cam;

protected:
    void start() override;
    void update() override;
};
