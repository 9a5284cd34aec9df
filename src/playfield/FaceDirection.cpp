#include "playfield/FaceDirection.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

void FaceDirection::lateUpdate() {
    if (!ballParent || !rb) return;
    finalPos = ballParent->position();
    finalPos.y = transform().position().y;
    // A ball at rest looks at its own centre: lookAt keeps the last facing then.
    transform().lookAt(finalPos + rb->velocity(), glm::vec3(0.0f, 1.0f, 0.0f));
}
