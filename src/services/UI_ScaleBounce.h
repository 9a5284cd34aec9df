#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

// Breathes its object: the scale swells to `scaleUp` and back every 2 s, and from 1 s on it
// rocks to the angles `rotateZ` and back every second, for ever. A level teardown stops every
// tween of the game; the breathing starts again from rest the next time the object shows.
class UI_ScaleBounce : public platform::Component {
public:
    glm::vec3 scaleUp{1.1f, 1.1f, 1.0f};
    glm::vec3 rotateZ{0.0f, 0.0f, 4.0f}; // Euler angles in degrees

protected:
    void start() override;
    void onEnable() override;

private:
    void play();
    glm::vec3 restScale{1.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::TweenHandle swell;
    platform::TweenHandle rock;
};
