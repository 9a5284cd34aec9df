#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Transform;
}

// The base camera's snapping: it knows the nearest stage's point along the row and, a moment after
// the finger has been lifted, eases the camera onto it. Only the depth (z) of the points counts;
// the camera keeps the height and sideways place it started with.
class CameraSnap : public platform::Component {
public:
    static constexpr float snapSeconds = 0.5f;
    static constexpr float easeRate = 5.0f; // per second

    bool isTouching = false;
    // Scene data.
    std::vector<platform::Ref<platform::Transform>> points; // one per stage, in row order
    platform::Ref<platform::Transform> camT;
    float delaySnap = 0.3f;

    std::vector<float> distance;
    std::int32_t minPointNum = 0;
    float timePassed = 0.0f;
    glm::vec3 storeStartPos{0.0f};

    // Wired to the finger-down (true) and finger-up (false) notifications.
    void touchedDown(bool toggle);
    // Tweens the camera onto the point of stage `stage` (an index into points).
    void snapToStage(std::int32_t stage);

protected:
    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 pointTarget(std::size_t index) const;
    platform::TweenHandle snap_;
};
