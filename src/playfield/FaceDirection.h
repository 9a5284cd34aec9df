#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
class Transform;
} // namespace platform

// Turns a ball's visual to look along its flight, every frame after all updates.
class FaceDirection : public platform::Component {
public:
    platform::Ref<platform::Transform> ballParent;
    platform::Ref<platform::Rigidbody> rb;
    glm::vec3 finalPos{0.0f};

protected:
    void lateUpdate() override;
};
