#include "playfield/FaceDirection.h"

#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Rigidbody.h"

void FaceDirection::lateUpdate() {
    const platform::Transform* parent = ballParent.get();
    const platform::Rigidbody* body = rb.get();
    if (parent == nullptr || body == nullptr) return;
    platform::Transform& self = transform();
    const glm::vec3 here = self.position();
    finalPos = parent->position();
    finalPos.y = here.y;
    const glm::vec3 ahead = finalPos + body->velocity() - here;
    // A ball at rest looks at its own centre: it keeps the last facing then.
    const float length = glm::length(ahead);
    if (length < 1e-6f) return;
    // Between bounces a ball flies straight: a facing that already looks that way (to well under
    // a thousandth of a degree) stays, unless something else has turned the visual or its ball.
    const glm::vec3 direction = ahead / length;
    const glm::quat parentRotation = self.parent() ? self.parent()->rotation() : glm::quat(1, 0, 0, 0);
    if (faced_ && glm::length(direction - facedDirection_) < 1e-5f && parentRotation == facedParentRotation_ &&
        self.localRotation() == facedLocal_)
        return;
    self.setRotation(platform::Rotation::lookRotation(ahead, glm::vec3(0.0f, 1.0f, 0.0f)));
    faced_ = true;
    facedDirection_ = direction;
    facedParentRotation_ = parentRotation;
    facedLocal_ = self.localRotation();
}
