#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

// What the balls read of the ball upgrades. UpgradeManager implements it and publishes itself
// here when it wakes, so the balls never depend on the rest of the economy: they reach the live
// upgrade manager through Instance() and read its speed, its size cap, the ledger's size level
// and its two events.
class IBallUpgrades {
public:
    virtual ~IBallUpgrades() = default;

    virtual float getBallSpeed() const = 0;       // UpgradeManager.ballSpeed
    virtual int getMaxLevelSize() const = 0;      // UpgradeManager.maxLevel_Size
    virtual int getLevelBallSize() const = 0;     // UpgradeCalculate.Instance.Level_ballSize
    virtual platform::EventList& getUpdateSizeEvent() = 0;     // UpgradeManager.updateSizeEvent
    virtual platform::EventList& getLevelCompleteEvent() = 0;  // UpgradeManager.levelCompleteEvent

    // The published upgrade manager; it reads as absent once its object is destroyed.
    static platform::Ref<platform::Component> Instance;
    // `self` must implement this interface; the last one published wins.
    static void publish(platform::Component& self);
    // The interface behind a reference to the upgrade manager, or null.
    static IBallUpgrades* of(const platform::Ref<platform::Component>& upgradeManager);
};
