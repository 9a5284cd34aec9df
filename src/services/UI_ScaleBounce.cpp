/*
 * Records the object's scale and rotation at start, then runs two endless yoyo tweens from that
 * pose, one for the scale and one for the rotation.
 */
#include "services/UI_ScaleBounce.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

void UI_ScaleBounce::start() {
    restScale = transform().localScale();
    restRotation = transform().rotation();
    play();
}

void UI_ScaleBounce::onEnable() {
    if (started()) play();
}

void UI_ScaleBounce::play() {
    if (swell.isActive() && rock.isActive()) return;
    // One of the two may still be active: it is ended as well, so that both begin together from
    // rest.
    swell.kill();
    rock.kill();
    transform().setLocalScale(restScale);
    transform().setRotation(restRotation);
    TweenRunner& tweens = Engine::current()->tweens();
    swell = tweens.scale(transform(), scaleUp, 1.0f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    rock = tweens.rotate(transform(), rotateZ, 0.5f, RotateMode::Fast)
               .setEase(Ease::InOutSine)
               .setLoops(-1, LoopType::Yoyo)
               .setDelay(1.0f);
}
