/*
 * Animates a pooled effect's rise and undoes it for the next use. The scale and colours are
 * recorded once in awake, before floatUp changes them, and onDespawned puts them back.
 */
#include "playfield/RewardFX.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Graphic.h"

using namespace platform;

void RewardFX::awake() {
    restScale_ = transform().localScale();
    for (Graphic* g : gameObject().getComponents<Graphic>()) restLooks_.push_back({g, g->color()});
}

void RewardFX::onDespawned() {
    TweenRunner& tweens = Engine::current()->tweens();
    // Tweens are killed before each reset, or a running one could overwrite the restored value.
    tweens.killTweensOf(&transform());
    for (const RestLook& look : restLooks_) {
        tweens.killTweensOf(look.graphic);
        look.graphic->setColor(look.color);
    }
    transform().setLocalScale(restScale_);
}

void RewardFX::floatUp(Graphic& graphic, std::function<void()> done) {
    TweenRunner& tweens = Engine::current()->tweens();
    tweens.fade(&graphic, 1.0f, 0.1f);
    transform().setLocalScale(glm::vec3(0.1f));
    tweens.scale(transform(), glm::vec3(1.0f), 0.5f).setEase(Ease::OutSine);
    tweens.moveY(transform(), transform().position().y + riseHeight, 1.25f).setEase(Ease::InOutSine).onComplete(std::move(done));
    // Fades from 0.75 s to 1.05 s, so the item is invisible before the rise ends at 1.25 s.
    tweens.fade(&graphic, 0.0f, 0.3f).setDelay(0.75f);
}

void RewardFX::returnToPool(float delay) { Engine::current()->pools().despawn(gameObject(), delay); }
