#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

// Moves a camera along its own axes by how far the screen's shape is from the shape the scene
// was laid out for: k = 1 − reference aspect ÷ screen aspect is 0 on the reference shape and
// negative on a taller screen, where a positive ZoomFactor.z backs the camera away.
class CameraAspectRatioScaler : public platform::Component {
public:
    glm::vec2 ReferenceResolution{0.0f};
    glm::vec3 ZoomFactor{1.0f};
    glm::vec3 OriginPosition{0.0f};
    bool testing = false; // re-fit every frame, to follow a changing window
    platform::Ref<platform::Transform> storePos;

    // The k of the current screen.
    float aspectDifference() const;

protected:
    void start() override;
    void lateUpdate() override;

private:
    bool hasReference() const;
    void fit();
};
