#include "playfield/BallSize.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "economy/IBallUpgrades.h"

float BallSize::multiplySize = 0.1f;

void BallSize::doInit() {
    upgradeManager = IBallUpgrades::Instance;
    IBallUpgrades* upgrades = IBallUpgrades::of(upgradeManager);
    if (upgrades == nullptr) return;
    // A launch never leaves a second subscription behind, even without a despawn in between.
    unsubscribe();
    upgrades->getUpdateSizeEvent().add(this, &BallSize::changeSize);
    upgrades->getLevelCompleteEvent().add(this, &BallSize::doDespawn);
    changeSize();
}

void BallSize::changeSize() {
    const IBallUpgrades* upgrades = IBallUpgrades::of(upgradeManager);
    if (upgrades == nullptr) return;
    applyLevel(std::min(upgrades->getLevelBallSize(), upgrades->getMaxLevelSize()));
}

void BallSize::changeTestSize() {
    const IBallUpgrades* upgrades = IBallUpgrades::of(upgradeManager);
    if (upgrades == nullptr) return;
    if (testLevel >= upgrades->getMaxLevelSize()) testLevel = upgrades->getMaxLevelSize();
    if (testLevel < 2) testLevel = 1;
    applyLevel(testLevel);
}

// Levels 0 and 1 keep the start size; from level 2 on every level adds multiplySize, so the step
// from 1 to 2 is twice as large as the later ones.
void BallSize::applyLevel(int level) {
    const float size = level < 2 ? startSize : startSize + multiplySize * static_cast<float>(level);
    transform().setLocalScale(glm::vec3(size));
}

void BallSize::doDespawn() { gameObject().setActive(false); }

void BallSize::onDisable() {
    upgradeManager = IBallUpgrades::Instance;
    unsubscribe();
}

void BallSize::unsubscribe() {
    IBallUpgrades* upgrades = IBallUpgrades::of(upgradeManager);
    if (upgrades == nullptr) return;
    upgrades->getLevelCompleteEvent().remove(this, &BallSize::doDespawn);
    upgrades->getUpdateSizeEvent().remove(this, &BallSize::changeSize);
}
