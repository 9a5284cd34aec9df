/*
 * Holds the stateless hit arithmetic and the two-step scale tween; callers keep the health and the
 * resting scale.
 */
#include "playfield/TargetHealth.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

bool TargetHealth::takeDamage(BigValue& health, const BigValue& damage) {
    health -= damage;
    if (health > BigValue()) return false;
    health = BigValue();
    return true;
}

float TargetHealth::colorFraction(const BigValue& health, const BigValue& maxHealth) {
    // 30 left of 120 gives 0.25. A NaN fails the comparison below and so becomes 0.01 as well.
    const float fraction = static_cast<float>((health / maxHealth).ToDouble());
    return fraction > 0.0f ? fraction : 0.01f;
}

TweenHandle TargetHealth::squash(Transform& t, glm::vec3 squashed, glm::vec3 rest, float duration) {
    TweenRunner& tweens = Engine::current()->tweens();
    Ref<Transform> target(&t);
    // The returned handle covers the first tween alone; the way back takes another `duration`.
    return tweens.scale(t, squashed, duration).setEase(Ease::OutBack).onComplete([target, rest, duration] {
        if (target) Engine::current()->tweens().scale(*target, rest, duration).setEase(Ease::OutBack);
    });
}
