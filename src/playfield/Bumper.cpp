/*
 * Turns each ball contact into a pop, a floating amount, coins, a chance for a diamond and a
 * sound. The managers are static and shared, and start refreshes them; until then the references
 * are empty and the steps that need them are skipped. Separately, the constructor and destructor
 * maintain a list of bumpers that isOn searches.
 */
#include "playfield/Bumper.h"

#include <algorithm>
#include <vector>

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
IHitUpgrades* upgrades() {
    static CachedAs<IHitUpgrades> cast;
    return cast(Bumper::upgradeManager);
}
// Every bumper there is, so a ball's contact learns whether it met one without asking the other
// object's components.
std::vector<const Bumper*>& allBumpers() {
    static std::vector<const Bumper*> all;
    return all;
}
} // namespace
Ref<UpgradeCalculate> Bumper::upgradeCalculate;
Ref<PoolManager> Bumper::poolManager;

// Registration follows the object's lifetime, not start, so the list holds no pointer to a
// destroyed bumper.
Bumper::Bumper() { allBumpers().push_back(this); }
Bumper::~Bumper() { std::erase(allBumpers(), this); }

bool Bumper::isOn(const GameObject& object) {
    const auto& all = allBumpers();
    // Compares addresses, so the cost grows with the number of bumpers; with none the answer is
    // false.
    return std::any_of(all.begin(), all.end(), [&](const Bumper* b) { return &b->gameObject() == &object; });
}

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
    // Without a mesh neither the pop nor the floating amount appears, yet giveCoins still pays.
    if (!meshT) return;
    // A pop still running jumps to its top, which also starts its way back, before the new one.
    if (moveTween.isActive()) moveTween.kill(true);
    if (poolManager && upgrades()) poolManager->spawnCoinText(upgrades()->getMoneyPerHit(), meshT->position());
    TweenRunner& tweens = Engine::current()->tweens();
    Transform& mesh = *meshT;
    // With the default fields z goes from 0 to 0.5 in 0.15 s, then back in another 0.15 s; OutBack
    // overshoots each end a little before settling.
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
    // Switches off the mesh and its children but not the bumper object itself, which stays active
    // with its own components.
    if (meshT) meshT->gameObject().setActive(false);
    if (bumperConfetti) bumperConfetti->setActive(true);
}
