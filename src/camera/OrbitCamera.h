#pragma once
#include <glm/gtc/quaternion.hpp>

#include "camera/FocusPoint.h"
#include "platform/core/Ref.h"

// On a camera: keeps it `_distance` behind its focus point along its own line of sight, turning
// smoothly towards the aim that Move sets (yaw about the vertical axis, pitch about x), within
// the focus point's limits.
class OrbitCamera : public platform::Component {
public:
    platform::Ref<FocusPoint> _target;
    float _distance = 5.0f;
    float _damping = 2.0f;
    glm::quat _pitch{1, 0, 0, 0};
    glm::quat _yaw{1, 0, 0, 0};
    glm::quat _targetRotation{1, 0, 0, 0};

    FocusPoint* Target() const { return _target.get(); }
    void setTarget(FocusPoint* target) { _target = target; }
    // Degrees in 0 … 360.
    float Yaw() const;
    float Pitch() const;

    void Move(float yawDelta, float pitchDelta);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void setYaw(float degrees);
    void setPitch(float degrees);
    void ApplyConstraints();
};
