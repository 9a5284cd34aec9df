#pragma once
#include <string>

#include "economy/BigValue.h"
#include "platform/app/Dumpable.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Published.h"
#include "platform/input/KeyCode.h"
#include "platform/tween/TweenHandle.h"
#include "economy/IBallUpgrades.h"
#include "economy/IHitUpgrades.h"
#include "economy/ILevelNumber.h"

class UpgradeCalculate;
namespace platform {
class Button;
class Label;
} // namespace platform

// The four ball upgrades bought with coins during a level, the start of play and the tap boost;
// turns the ledger's upgrade levels into the figures the play field uses.
class UpgradeManager : public platform::Component, public IBallUpgrades, public IHitUpgrades, public platform::Dumpable {
public:
    static platform::Ref<UpgradeManager> Instance;

    static constexpr const char* plusS = "+";
    static constexpr const char* maxS = "MAX";
    static constexpr const char* percS = " %";

    // Scene data.
    platform::Ref<UpgradeCalculate> upgradeCalculate;
    platform::Ref<platform::Component> ballSpawner; // an IBallSpawn
    platform::Ref<platform::Component> gameManager; // an ILevelNumber; the published one when unset
    platform::Ref<platform::GameObject> startUI;
    platform::Ref<platform::Label> costText_ballAmount, levelText_ballAmount, nextValue_ballAmount;
    platform::Ref<platform::Label> costText_Speed, levelText_Speed, nextValue_Speed;
    platform::Ref<platform::Label> costText_Damage, levelText_Damage, nextValue_Damage;
    platform::Ref<platform::Label> costText_Size, levelText_Size, nextValue_Size;
    platform::Ref<platform::Button> button_ballAmount, button_Speed, button_Damage, button_Size;
    int maxLevel_ballAmount = 30;
    int maxLevel_Speed = 30;
    int maxLevel_Size = 10;
    float minBallSpeed = 5.0f;
    float speedToAdd = 0.25f;
    float tapSpeedDuration = 1.0f;
    float speedTapMultiply = 1.5f;
    platform::KeyCode keyCode = platform::KeyCode::B;

    // Derived.
    BigValue moneyPerHit;
    int ballAmount = 0;
    BigValue cost_ballAmount, cost_Speed, cost_Damage, cost_Size;
    float ballSpeed = 0.0f;
    BigValue ballDamage;
    bool hasStarted = false;
    bool isTapping = false;

    platform::EventList updateSizeEvent;
    platform::EventList levelCompleteEvent;
    // Raised after every purchase, for the upgrade mission; scene data subscribes it.
    platform::EventList upgradeBoughtEvent;

    void doStart();
    void calculateAndStart();
    void hitButton_ballAmount();
    void hitButton_Speed();
    void hitButton_Size();
    void hitButton_Damage();
    BigValue getCubeHealth() const override;
    BigValue getBallDamage() override;
    const BigValue& getMoneyPerHit() const override { return moneyPerHit; }
    void doTapSpeed();
    void upgrade_cpi();

    float getBallSpeed() const override { return ballSpeed; }
    int getMaxLevelSize() const override { return maxLevel_Size; }
    int getLevelBallSize() const override;
    platform::EventList& getUpdateSizeEvent() override { return updateSizeEvent; }
    platform::EventList& getLevelCompleteEvent() override { return levelCompleteEvent; }

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    // One upgrade's price step: its cost field, the curve and its three labels.
    struct PriceStep {
        BigValue* cost;
        const platform::Ref<platform::Label>* costText;
        const platform::Ref<platform::Label>* levelText;
        const platform::Ref<platform::Label>* nextValue;
    };
    void priceStep(const PriceStep& step, const BigValue& cost, int level, const std::string& next);
    void price_ballAmount();
    void price_Speed();
    void price_Size();
    void price_Damage();
    bool buy(const BigValue& cost, int& level);
    void afterPurchase();
    void recomputeMoneyPerHit();
    float baseSpeed() const;
    void spawnOneBall();
    void updateButtons();
    void setButtonHandlers(bool attach);
    UpgradeCalculate& ledger() const;

    // A curve of a level number, summed again only when the number changes: every piece of a
    // level asks for the same health as it starts, and every hit for the ball damage and the
    // money it pays.
    struct LevelCurve {
        LevelCurve(float a, float p, float d) : addition(a), power(p), division(d) {}
        const BigValue& at(int newLevel);
        float addition, power, division;
        int level = 0;
        BigValue value;
    };
    mutable LevelCurve cubeHealth_{300, 7, 7};
    mutable platform::CachedAs<ILevelNumber> levelsOf_; // gameManager as its interface
    LevelCurve ballDamageCurve_{200, 7, 7};
    LevelCurve moneyCurve_{5, 5, 7};

    platform::TweenHandle tappingSpeedTween;
};
