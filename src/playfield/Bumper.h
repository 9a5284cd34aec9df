#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

class CollectableSpawn;
class PoolManager;
class UpgradeCalculate;
namespace platform {
class AudioSource;
}

// A bumper of the play field: every ball contact pays the money per hit, floats the amount over
// it, pops its mesh and draws the diamond drop. At the end of a level it bursts into confetti.
class Bumper final : public platform::Component {
public:
    static constexpr int ballLayer = 7;

    Bumper();
    ~Bumper() override;
    // Whether `object` carries a bumper: the same answer as getComponent<Bumper>(), without
    // reading every component of the object (a ball asks on each contact).
    static bool isOn(const platform::GameObject& object);

    // Shared by every bumper, refreshed whenever one starts.
    static platform::Ref<platform::Component> upgradeManager; // an IHitUpgrades
    static platform::Ref<UpgradeCalculate> upgradeCalculate;
    static platform::Ref<PoolManager> poolManager;

    // Scene data.
    platform::Ref<platform::Transform> meshT; // the part that pops, along its local z
    float targetZ = 0.5f;                      // local z at the top of a pop
    float defZ = 0.0f;                         // local z at rest
    platform::Ref<platform::GameObject> bumperConfetti;
    platform::Ref<platform::AudioSource> hitSound;

    platform::TweenHandle moveTween; // the running pop (its way back is not held)
    platform::Ref<CollectableSpawn> collectableSpawn;

    // Hides the bumper's mesh and shows its confetti.
    void doConfettiAnim();

    void onCollisionEnter(const platform::Collision& collision) override;

protected:
    void start() override;

private:
    void doHitAnim();
    void giveCoins();
    void giveDiamond();
};
