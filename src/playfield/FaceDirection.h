#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

private:
    // What the last facing was made from, and what it was.
    bool faced_ = false;
    glm::vec3 facedDirection_{0.0f};
    glm::quat facedParentRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat facedLocal_{1.0f, 0.0f, 0.0f, 0.0f};
};
