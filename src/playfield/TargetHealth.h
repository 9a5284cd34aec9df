#pragma once
#include <glm/glm.hpp>

#include "economy/BigValue.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Transform;
}

// What pieces and cubes do alike when a ball hits them.
class TargetHealth {
public:
    // Takes `damage` off `health`, never below zero; true when that used the health up.
    static bool takeDamage(BigValue& health, const BigValue& damage);
    // The share of health left, for the gradient; 0.01 when nothing (or nonsense) is left, so a
    // broken target still shows the colour just above the gradient's start.
    static float colorFraction(const BigValue& health, const BigValue& maxHealth);
    // The hit squash: the local scale goes to `squashed` and, once there, back to `rest`.
    static platform::TweenHandle squash(platform::Transform& t, glm::vec3 squashed, glm::vec3 rest, float duration);
};
