#pragma once
#include "economy/BigValue.h"

// What bumpers, pieces and cubes read of the ball upgrades when a ball hits them: the upgrade
// manager implements it and publishes it through platform::Published.
class IHitUpgrades {
public:
    virtual ~IHitUpgrades() = default;
    virtual BigValue getBallDamage() = 0;            // UpgradeManager.ballDamage, recomputed
    virtual BigValue getCubeHealth() const = 0;      // a piece's or cube's health on this level
    virtual const BigValue& getMoneyPerHit() const = 0; // UpgradeManager.moneyPerHit
};
