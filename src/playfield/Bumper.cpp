#include "playfield/Bumper.h"

#include "economy/IHitUpgrades.h"
#include "economy/UpgradeCalculate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Published.h"
#include "platform/physics/Collision.h"
#include "platform/tween/TweenRunner.h"
#include "playfield/CollectableSpawn.h"
#include "playfield/PlayfieldSound.h"
#include "playfield/PoolManager.h"

using namespace platform;

Ref<Component> Bumper::upgradeManager;

namespace {
IHitUpgrades* upgrades() { return as<IHitUpgrades>(Bumper::upgradeManager); }
} // namespace
Ref<UpgradeCalculate> Bumper::upgradeCalculate;
Ref<PoolManager> Bumper::poolManager;

void Bumper::start() {
    upgradeManager = Published<IHitUpgrades>::instance();
    upgradeCalculate = UpgradeCalculate::Instance;
    poolManager = PoolManager::Instance;
    collectableSpawn = CollectableSpawn::Instance;
}

// Every ball contact counts, however soon after the last one.
void Bumper::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject == nullptr || collision.gameObject->layer() != ballLayer) return;
    doHitAnim();
    giveCoins();
    giveDiamond();
    if (hitSound) PlayfieldSound::randomPitchPlay(*hitSound);
}

void Bumper::doHitAnim() {
    if (!meshT) return;
    // A pop still running jumps to its top, which also starts its way back, before the new one.
    if (moveTween.isActive()) moveTween.kill(true);
    if (poolManager && upgrades()) poolManager->spawnCoinText(upgrades()->getMoneyPerHit(), meshT->position());
    TweenRunner& tweens = Engine::current()->tweens();
    Transform& mesh = *meshT;
    moveTween = tweens.moveLocalZ(mesh, targetZ, 0.15f).setEase(Ease::OutBack).onComplete([this, &mesh] {
        Engine::current()->tweens().moveLocalZ(mesh, defZ, 0.15f).setEase(Ease::OutBack);
    });
}

void Bumper::giveCoins() {
    if (upgradeCalculate && upgrades()) upgradeCalculate->addCoins(upgrades()->getMoneyPerHit());
}

void Bumper::giveDiamond() {
    if (collectableSpawn && meshT) collectableSpawn->SpawnDiamond(meshT->position());
}

void Bumper::doConfettiAnim() {
    if (meshT) meshT->gameObject().setActive(false);
    if (bumperConfetti) bumperConfetti->setActive(true);
}
