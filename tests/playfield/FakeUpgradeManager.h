#pragma once
#include "platform/core/EventList.h"
#include "economy/IBallUpgrades.h"

// A stand-in for the economy's UpgradeManager with the fields the balls read. Its speed values
// play the scene data: the top speed is the speed upgrade at its highest level with a tap boost.
class FakeUpgradeManager : public platform::Component, public IBallUpgrades {
public:
    static constexpr float minBallSpeed = 5.0f;
    static constexpr float speedToAdd = 0.5f;
    static constexpr int maxLevel_Speed = 30;
    static constexpr float speedTapMultiply = 1.8f;
    static float topSpeed() { return (minBallSpeed + speedToAdd * static_cast<float>(maxLevel_Speed)) * speedTapMultiply; }

    float ballSpeed = minBallSpeed + speedToAdd;
    int maxLevel_Size = 10;
    int Level_ballSize = 1;
    platform::EventList updateSizeEvent;
    platform::EventList levelCompleteEvent;

    float getBallSpeed() const override { return ballSpeed; }
    int getMaxLevelSize() const override { return maxLevel_Size; }
    int getLevelBallSize() const override { return Level_ballSize; }
    platform::EventList& getUpdateSizeEvent() override { return updateSizeEvent; }
    platform::EventList& getLevelCompleteEvent() override { return levelCompleteEvent; }

protected:
    void awake() override { IBallUpgrades::publish(*this); }
};
