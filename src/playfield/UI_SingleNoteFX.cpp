/*
 * Tweens a pooled note's scale and position; both ways of travelling end by returning it to the
 * pool.
 */
#include "playfield/UI_SingleNoteFX.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

void UI_SingleNoteFX::doScale() {
    // The tween starts from the current scale, so the small one has to be set first. Growing takes
    // 0.2 seconds, less than the 0.35 of either flight.
    transform().setLocalScale(glm::vec3(0.1f));
    Engine::current()->tweens().scale(transform(), glm::vec3(1.0f), 0.2f).setEase(Ease::InOutBounce);
}

void UI_SingleNoteFX::moveToTarget(glm::vec3 targetPos) {
    Engine::current()->tweens().move(transform(), targetPos, 0.35f).setEase(Ease::InOutSine).onComplete([this] {
        do_Despawn();
    });
}

void UI_SingleNoteFX::jumpToTarget(glm::vec3 targetPos) {
    Engine::current()->tweens().jump(transform(), targetPos, 5.0f, 1, 0.35f).setEase(Ease::InOutSine).onComplete([this] {
        do_Despawn();
    });
}

void UI_SingleNoteFX::do_Despawn() { returnToPool(0.1f); }
