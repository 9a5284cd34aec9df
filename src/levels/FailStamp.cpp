/*
 * Answers the lost-level event by shaking the camera, scheduling the sound and fading the stamp
 * in, then invokes restartEvent when the stamp's fade completes. The subscription made in start()
 * is removed in onDisable(), and stampActive lets the whole reaction run only once.
 */
#include "levels/FailStamp.h"

#include "levels/GamePlayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

using namespace platform;

void FailStamp::start() {
    // Kept so that onDisable() unsubscribes from this same manager even if Instance has changed
    // since.
    subscribedTo = GamePlayManager::Instance;
    if (subscribedTo) subscribedTo->levelLostEvent.add(this, &FailStamp::dead);
}

void FailStamp::onDisable() {
    if (subscribedTo) subscribedTo->levelLostEvent.remove(this, &FailStamp::dead);
}

void FailStamp::dead() {
    if (stampActive) return;
    stampActive = true;
    shakeCamera();
    // With the default delay the sound starts at 1.1 + 0.5 = 1.6 s, shortly after the fade ends at
    // 1.1 + 0.3 = 1.4 s.
    if (failAudio) failAudio->playDelayed(delayFailStamp + soundDelayAfterStamp);
    showStamp();
}

void FailStamp::shakeCamera() {
    if (!cam) return;
    Engine::current()->tweens().shakePosition(cam->transform(), 0.5f, 0.3f, 10, 90.0f, true);
}

void FailStamp::showStamp() {
    TweenRunner& tweens = Engine::current()->tweens();
    // Without a stamp image the restart still comes, at the moment the fade would have ended.
    if (!failStamp) {
        tweens.delayedCall(this, delayFailStamp + fadeDuration, [this] { restartEvent.invoke(); });
        return;
    }
    GameObject& stamp = failStamp->gameObject();
    stamp.setActive(true);
    tweens.shakeRotation(stamp.transform(), 1.5f, 90.0f, 10, 90.0f, true);
    // The stamp's lettering fades in with it.
    for (Graphic* g : stamp.getComponentsInChildren<Graphic>(true))
        if (g != failStamp.get()) tweens.fade(g, 1.0f, fadeDuration).setDelay(delayFailStamp);
    // The stamp outlives this level's objects: the restart goes only to a stamp still there.
    Ref<FailStamp> self(this);
    tweens.fade(failStamp.get(), 1.0f, fadeDuration).setDelay(delayFailStamp).onComplete([self] {
        if (self) self->restartEvent.invoke();
    });
}
