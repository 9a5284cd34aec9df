/*
 * Runs a block from its first health to its reward. A contact with a ball goes through doDamage,
 * which lowers the health, calls doDead when that breaks the cube and then redraws number and
 * tint; the hit animation follows. Health and damage come from the published upgrades, and the
 * isDead flag keeps later hits out while the object waits to be destroyed.
 */
#include "playfield/Cube.h"

#include "economy/ExtensionMethods.h"
#include "economy/IHitUpgrades.h"
#include "economy/UpgradeCalculate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Published.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Label.h"
#include "playfield/IMissionCounters.h"
#include "playfield/PoolManager.h"
#include "playfield/TargetHealth.h"

using namespace platform;

// Shared by all cubes; each cube's start overwrites it with the upgrades published at that moment.
Ref<Component> Cube::upgradeManager;

namespace {
IHitUpgrades* upgrades() { return as<IHitUpgrades>(Cube::upgradeManager); }
} // namespace

void Cube::start() {
    if (meshT) defScale = meshT->localScale();
    // The same amount is added on each axis, so a mesh scale of 1 swells to 1.2 and one of 2 to
    // 2.2.
    targetScale = defScale + glm::vec3(addTargetScale);
    upgradeManager = Published<IHitUpgrades>::instance();
    maxHealth = upgrades() ? upgrades()->getCubeHealth() : BigValue();
    health = maxHealth;
    updateVisualState();
}

void Cube::onCollisionEnter(const Collision& collision) {
    if (isDead || collision.gameObject == nullptr || collision.gameObject->layer() != ballLayer) return;
    doDamage(upgrades() ? upgrades()->getBallDamage() : BigValue());
    doHitAnim();
}

void Cube::doDamage(const BigValue& damageAmount) {
    if (isDead) return;
    if (TargetHealth::takeDamage(health, damageAmount)) doDead();
    // Also runs after a break: the destroy is delayed, so label and renderer are still there to
    // show the health that doDead has reset.
    updateVisualState();
}

void Cube::updateVisualState() {
    if (healthText) healthText->setText(ExtensionMethods::ScoreShowNoDollar(health));
    if (_renderer) _renderer->setColor(healthGradient->evaluate(TargetHealth::colorFraction(health, maxHealth)));
}

void Cube::doHitAnim() {
    // The old tweens end before new ones start, so two never pull on one transform. This comes
    // before the isDead check, so a breaking hit ends the number's jump too.
    if (moveTween.isActive()) moveTween.kill(true);
    if (textTween.isActive()) textTween.kill(true);
    if (isDead) return;
    if (meshT) moveTween = TargetHealth::squash(*meshT, targetScale, defScale, hitDuration);
    if (healthText) {
        // A punch of that many world units, whatever the scale of the label's canvas.
        Transform* canvas = healthText->transform().parent();
        const float unit = canvas ? canvas->lossyScale().y : 1.0f;
        // Dividing by the canvas scale turns world units into canvas units: a cube at height 0.5
        // under a scale of 0.01 gives 0.6 / 0.01 = 60.
        const glm::vec3 punch(0.0f, (transform().position().y + 0.1f) / unit, 0.0f);
        textTween = Engine::current()->tweens().punchPosition(healthText->transform(), punch, textPunchDuration, 10, 1.0f).setEase(Ease::OutSine);
    }
}

void Cube::doDead() {
    if (isDead) return;
    // Set before anything is paid or raised, so a call made from a brokenEvent listener returns at
    // once and the reward is paid once.
    isDead = true;
    health = BigValue();
    spawnDiamondsBundle();
    if (UpgradeCalculate* ledger = UpgradeCalculate::Instance.get()) ledger->playerDiamonds += BigValue(diamondReward);
    if (IMissionCounters* missions = Published<IMissionCounters>::get()) missions->countDestroyedCube();
    moveTween.kill(true);
    Object::destroy(&gameObject(), deathDelay);
    brokenEvent.invoke();
}

void Cube::spawnDiamondsBundle() {
    if (PoolManager* pool = PoolManager::Instance.get()) pool->FX_spawnBudleDiamonds(transform().position(), false);
}

void Cube::testMoney() {
    if (PoolManager* pool = PoolManager::Instance.get()) pool->FX_spawnBudleNotes(transform().position(), false);
}
