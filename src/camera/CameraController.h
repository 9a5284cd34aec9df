#pragma once
#include <glm/glm.hpp>

#include "camera/OrbitCamera.h"

// Turns drags of the primary pointer into orbit moves: a drag across the whole screen height
// turns the camera a full circle; dragging up tilts it up.
class CameraController : public platform::Component {
public:
    platform::Ref<OrbitCamera> _cam;
    glm::vec3 _prevMousePos{0.0f};

protected:
    void update() override;
};
