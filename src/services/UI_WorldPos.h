#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

// Keeps a screen-space UI object over a world object: every frame after all updates its x and y
// become the target's screen point, while its own z stays. Once the target is destroyed there is
// nothing left to point at, and the object hides.
class UI_WorldPos : public platform::Component {
public:
    platform::Ref<platform::Transform> target;
    platform::Ref<platform::Camera> cam; // the main camera, set at start

protected:
    void start() override;
    void lateUpdate() override;
    // Where the object goes for the target's screen point `s`, from where it is (`own`).
    virtual glm::vec3 placed(glm::vec3 s, glm::vec3 own) const { return {s.x, s.y, own.z}; }

private:
    void place();
};
