#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/pool/IPoolable.h"

namespace platform {
class Graphic;
}

// What the flying and floating reward items share: they return to their pool by themselves, and
// whenever they go back (at the end of their flight, or taken early when their pool is full) their
// tweens die without completing and they look as their template built them, so the next flight
// starts clean.
class RewardFX : public platform::Component, public platform::IPoolable {
public:
    // How far a floating item rises, in screen pixels.
    static constexpr float riseHeight = 155.0f;

    void onDespawned() override;

protected:
    void awake() override;

    // Rises riseHeight pixels while growing in and fading out, then calls `done`.
    void floatUp(platform::Graphic& graphic, std::function<void()> done);
    void returnToPool(float delay);

private:
    struct RestLook {
        platform::Graphic* graphic;
        glm::vec4 color;
    };
    std::vector<RestLook> restLooks_;
    glm::vec3 restScale_{1.0f};
};
