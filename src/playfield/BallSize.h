#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Scales a ball by the size upgrade and takes it out of play when the level is complete. While
// active the ball listens to the upgrade manager's size and level-complete events.
class BallSize : public platform::Component {
public:
    int testLevel = 0;
    float startSize = 1.0f;
    static float multiplySize;
    platform::Ref<platform::Component> upgradeManager;

    void doInit();
    void changeSize();
    void doDespawn();
    void changeTestSize();

protected:
    void onDisable() override;

private:
    void unsubscribe();
    void applyLevel(int level);
};
