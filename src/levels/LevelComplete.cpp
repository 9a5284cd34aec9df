/*
 * Plays out the end of a cleared level as one timed sequence. doConfettiAnim hides the upgrades
 * panel, removes the balls and starts delayConfetti, which waits between its steps and calls
 * popInOriginal on the way. completeLevel is a separate entry that reports the win to the
 * GamePlayManager. Both pauses stay zero until start has run.
 */
#include "levels/LevelComplete.h"

#include "economy/UpgradeManager.h"
#include "levels/FigurePicture.h"
#include "levels/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenRunner.h"
#include "playfield/BallSpawner.h"
#include "playfield/Bumper.h"

using namespace platform;

void LevelComplete::start() {
    wait = 0.01f;
    wait1 = 1.0f;
}

void LevelComplete::doConfettiAnim() {
    // The progress tracker may report the cleared figure more than once.
    if (confettiStarted) return;
    confettiStarted = true;
    GamePlayManager* manager = GamePlayManager::Instance.get();
    if (manager && manager->upgradesButtonPanel) manager->upgradesButtonPanel->setActive(false);
    UpgradeManager* upgrades = UpgradeManager::Instance.get();
    if (auto* spawner = upgrades ? dynamic_cast<BallSpawner*>(upgrades->ballSpawner.get()) : nullptr) spawner->despawnAllBalls();
    startSequence(delayConfetti());
}

Sequence LevelComplete::delayConfetti() {
    for (const Ref<Bumper>& bumper : bumpers) {
        if (bumper) bumper->doConfettiAnim();
        // The pause follows an empty entry too, so ten entries take at least 0.1 seconds whether
        // or not their bumpers still exist.
        co_await platform::wait(wait);
    }
    popInOriginal();
    if (GamePlayManager::Instance) GamePlayManager::Instance->animateFrame();
    co_await platform::wait(wait1);
    if (GamePlayManager::Instance && GamePlayManager::Instance->levelFrameSelectPanel)
        GamePlayManager::Instance->levelFrameSelectPanel->setActive(true);
}

void LevelComplete::popInOriginal() {
    if (!originalObject) return;
    Transform& t = *originalObject;
    if (auto* picture = t.gameObject().getComponent<FigurePicture>()) picture->build();
    // Read before the scale is zeroed, because this is the size the tween grows back to; read
    // afterwards, the picture would stay at nothing.
    glm::vec3 scale = t.localScale();
    t.setLocalScale(glm::vec3(0.0f));
    t.gameObject().setActive(true);
    Engine::current()->tweens().scale(t, scale, popInDuration).setEase(Ease::OutBounce);
}

void LevelComplete::completeLevel() {
    if (confettiMain) confettiMain->setActive(true);
    if (GamePlayManager::Instance) GamePlayManager::Instance->levelWon();
}
