#include "services/UI_ScaleBounce.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

void UI_ScaleBounce::start() {
    TweenRunner& tweens = Engine::current()->tweens();
    tweens.scale(transform(), scaleUp, 1.0f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    tweens.rotate(transform(), rotateZ, 0.5f, RotateMode::Fast)
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::Yoyo)
        .setDelay(1.0f);
}
