/*
 * Sells the four ball upgrades and keeps the speed, damage and payout figures that play reads.
 * start attaches the buttons and fills in the prices; a click goes through buy, which charges the
 * ledger and raises the level, then reprices, applies the effect and raises upgradeBoughtEvent.
 * doStart spawns the balls and prepares the figures before it starts the level. Levels and coins
 * live in the ledger, while costs and figures here are derived copies that must be refreshed when
 * a level changes. lateUpdate sets which buttons can be pressed.
 */
#include "economy/UpgradeManager.h"

#include <algorithm>

#include "economy/ExtensionMethods.h"
#include "economy/IBallSpawn.h"
#include "economy/IGameStart.h"
#include "economy/ILevelNumber.h"
#include "economy/UpgradeCalculate.h"
#include "platform/core/Engine.h"
#include "platform/core/Published.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

Ref<UpgradeManager> UpgradeManager::Instance;

namespace {
BigValue curve(int level, float addition, float power, float division) {
    return UpgradeCalculate::calculateRequiredXp_big(level, addition, power, division, 0.0f);
}

void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setText(text);
}
} // namespace

// The result is a reference, so there is no empty answer: callers need either the scene link or
// the live instance to be set.
UpgradeCalculate& UpgradeManager::ledger() const {
    // Scene data names the ledger; a scene without that link still reaches the live one.
    return upgradeCalculate ? *upgradeCalculate : *UpgradeCalculate::Instance;
}

void UpgradeManager::awake() {
    // Only the component that claims Instance publishes itself, so the static reference and both
    // interfaces lead to the same object.
    if (claimInstance(Instance)) {
        IBallUpgrades::publish(*this);
        Published<IHitUpgrades>::publish(*this);
    }
}

void UpgradeManager::start() {
    setButtonHandlers(true);
    calculateAndStart();
}

void UpgradeManager::onDisable() { setButtonHandlers(false); }

void UpgradeManager::setButtonHandlers(bool attach) {
    const std::pair<const Ref<Button>*, void (UpgradeManager::*)()> handlers[] = {
        {&button_ballAmount, &UpgradeManager::hitButton_ballAmount},
        {&button_Speed, &UpgradeManager::hitButton_Speed},
        {&button_Size, &UpgradeManager::hitButton_Size},
        {&button_Damage, &UpgradeManager::hitButton_Damage},
    };
    for (auto [button, handler] : handlers) {
        if (!*button) continue;
        (*button)->onClick().remove(this, handler); // never twice, whatever enabled us before
        if (attach) (*button)->onClick().add(this, handler);
    }
}

int UpgradeManager::getLevelBallSize() const { return UpgradeCalculate::Instance ? ledger().Level_ballSize : 1; }

void UpgradeManager::calculateAndStart() {
    price_ballAmount();
    price_Speed();
    price_Size();
    price_Damage();
}

// The cost stored here is the one buy charges and updateButtons compares with, so the label and
// the charge come from the same value.
void UpgradeManager::priceStep(const PriceStep& step, const BigValue& cost, int level, const std::string& next) {
    *step.cost = cost;
    setText(*step.costText, ExtensionMethods::ScoreShow(cost));
    setText(*step.levelText, std::to_string(level));
    setText(*step.nextValue, next);
}

// At level 1 the curve sums to 39, a quarter is 9.75, so the next ball costs 10 and the preview
// reads "+2".
void UpgradeManager::price_ballAmount() {
    int level = ledger().Level_ballAmount;
    priceStep({&cost_ballAmount, &costText_ballAmount, &levelText_ballAmount, &nextValue_ballAmount}, curve(level, 27, 11, 7),
              level, plusS + std::to_string(level + 1));
}

void UpgradeManager::price_Speed() {
    int level = ledger().Level_ballSpeed;
    priceStep({&cost_Speed, &costText_Speed, &levelText_Speed, &nextValue_Speed}, curve(level, 300, 7, 7), level,
              plusS + std::to_string(level + 1) + percS);
}

void UpgradeManager::price_Size() {
    int level = ledger().Level_ballSize;
    priceStep({&cost_Size, &costText_Size, &levelText_Size, &nextValue_Size}, curve(level, 400, 10, 12), level,
              plusS + std::to_string(level + 1));
}

void UpgradeManager::price_Damage() {
    int level = ledger().Level_ballDamage;
    priceStep({&cost_Damage, &costText_Damage, &levelText_Damage, &nextValue_Damage}, curve(level, 300, 7, 7), level,
              plusS + ExtensionMethods::ScoreShowNoDollar(curve(level + 1, 30, 6, 7)));
}

// The level is a reference into the ledger, so a purchase raises the saved level directly. Coins
// equal to the cost are enough; with fewer, nothing changes and the caller stops. Level caps
// aren't tested here: updateButtons holds them by disabling the button.
bool UpgradeManager::buy(const BigValue& cost, int& level) {
    UpgradeCalculate& l = ledger();
    if (l.playerCoins < cost) return false;
    l.playerCoins = l.playerCoins - cost;
    ++level;
    return true;
}

void UpgradeManager::afterPurchase() { upgradeBoughtEvent.invoke(); }

void UpgradeManager::hitButton_ballAmount() {
    if (!buy(cost_ballAmount, ledger().Level_ballAmount)) return;
    // Repricing must follow buy, because it reads the raised level to find the next cost.
    price_ballAmount();
    spawnOneBall();
    afterPurchase();
}

void UpgradeManager::hitButton_Speed() {
    if (!buy(cost_Speed, ledger().Level_ballSpeed)) return;
    price_Speed();
    isTapping = false;
    ballSpeed = baseSpeed();
    afterPurchase();
}

void UpgradeManager::hitButton_Size() {
    if (!buy(cost_Size, ledger().Level_ballSize)) return;
    price_Size();
    // Raised after the level went up, so a subscriber that asks getLevelBallSize gets the new size
    // level.
    updateSizeEvent.invoke();
    afterPurchase();
}

void UpgradeManager::hitButton_Damage() {
    if (!buy(cost_Damage, ledger().Level_ballDamage)) return;
    price_Damage();
    // Called for its side effect: it refreshes ballDamage and moneyPerHit, so getMoneyPerHit is
    // current before the next hit.
    getBallDamage();
    recomputeMoneyPerHit();
    afterPurchase();
}

BigValue UpgradeManager::getCubeHealth() const {
    const ILevelNumber* levels = gameManager ? levelsOf_(gameManager) : Published<ILevelNumber>::get();
    // With no level source, or a number below 1, the health is that of level 1, which is 99; level
    // 2 gives 230.
    const int level = std::max(levels ? levels->currentLevelNumber() : 1, 1);
    return cubeHealth_.at(level);
}

const BigValue& UpgradeManager::LevelCurve::at(int newLevel) {
    // level begins at 0 and callers pass at least 1, so the first call always fills value. The
    // cache looks at the level number alone: changing addition, power or division later has no
    // effect until the level changes.
    if (newLevel != level) {
        value = curve(newLevel, addition, power, division);
        level = newLevel;
    }
    return value;
}

BigValue UpgradeManager::getBallDamage() {
    ballDamage = ballDamageCurve_.at(std::max(ledger().Level_ballDamage, 1));
    recomputeMoneyPerHit();
    return ballDamage;
}

// The curve is cached but the profit multiplier is read on each call, so a new boost counts from
// the next recompute. Damage level 1 pays 2 on the curve, and about 2.4 with profit level 2.
void UpgradeManager::recomputeMoneyPerHit() {
    moneyPerHit = moneyCurve_.at(std::max(ledger().Level_ballDamage, 1)) * BigValue(ledger().MultiplierValue);
}

// With the default fields, level 1 gives 5 + 0.25 × 1 = 5.25 and level 5 gives 6.25.
float UpgradeManager::baseSpeed() const {
    return minBallSpeed + speedToAdd * static_cast<float>(ledger().Level_ballSpeed);
}

void UpgradeManager::spawnOneBall() {
    if (IBallSpawn* spawner = as<IBallSpawn>(ballSpawner)) spawner->spawnBall();
}

void UpgradeManager::doStart() {
    if (hasStarted) return;
    // Set before anything is spawned, so a repeated call can't spawn the balls a second time.
    hasStarted = true;
    ballAmount = ledger().Level_ballAmount;
    for (int i = 0; i < ballAmount; ++i) spawnOneBall();
    ballSpeed = baseSpeed();
    updateSizeEvent.invoke();
    getBallDamage();
    recomputeMoneyPerHit();
    // Comes after speed, damage and payout are set, so the level starts with finished figures.
    if (IGameStart* play = Published<IGameStart>::get()) play->StartGame();
    if (startUI) startUI->setActive(false);
}

void UpgradeManager::doTapSpeed() {
    TweenRunner& tweens = Engine::current()->tweens();
    if (tappingSpeedTween.isActive()) tappingSpeedTween.kill(false);
    // This tween carries no value and serves as a timer. Each tap replaces it, so repeated taps
    // prolong the boost, and when it runs out the speed returns to the base of the current level.
    tappingSpeedTween = tweens.value(this, 0.0f, 1.0f, tapSpeedDuration, [](float) {})
                            .setEase(Ease::Linear)
                            .onComplete([this] {
                                isTapping = false;
                                ballSpeed = baseSpeed();
                            });
    // During a boost only the timer restarts. Starting the ramp again would multiply a raised
    // speed: 5.25 becomes 7.875, and a second ramp from there would reach about 11.8.
    if (isTapping) return;
    isTapping = true;
    // The ramp is 0.1 seconds shorter than the timer, so it has ended before the timer restores
    // the base speed and can't write over it.
    tweens.value(this, ballSpeed, ballSpeed * speedTapMultiply, tapSpeedDuration - 0.1f, [this](float v) { ballSpeed = v; });
}

// Adds a ball without charging coins or raising the level; the key read in update does the same.
void UpgradeManager::upgrade_cpi() { spawnOneBall(); }

void UpgradeManager::update() {
    if (Input::getKeyDown(keyCode)) spawnOneBall();
}

// Runs after the frame's updates, so coins earned in them already count for the buttons.
void UpgradeManager::lateUpdate() { updateButtons(); }

// Affordability is set first and the caps afterwards; in the other order a rich player's capped
// button would be enabled again. Damage has no cap.
void UpgradeManager::updateButtons() {
    const BigValue& coins = ledger().playerCoins;
    auto enable = [&](const Ref<Button>& b, const BigValue& cost) {
        if (b) b->setInteractable(coins >= cost);
    };
    enable(button_ballAmount, cost_ballAmount);
    enable(button_Size, cost_Size);
    enable(button_Speed, cost_Speed);
    enable(button_Damage, cost_Damage);
    auto capAt = [](int level, int maxLevel, const Ref<Button>& b, const Ref<Label>& costText) {
        if (level < maxLevel) return;
        if (b) b->setInteractable(false);
        // priceStep writes a price even when a purchase reaches the cap, and this pass replaces it
        // with the cap text. With the default fields, size stops at level 10.
        setText(costText, maxS);
    };
    capAt(ledger().Level_ballAmount, maxLevel_ballAmount, button_ballAmount, costText_ballAmount);
    capAt(ledger().Level_ballSize, maxLevel_Size, button_Size, costText_Size);
    capAt(ledger().Level_ballSpeed, maxLevel_Speed, button_Speed, costText_Speed);
}

void UpgradeManager::dumpGlobal(nlohmann::json& root) const {
    root["UpgradeManager"] = {{"hasStarted", hasStarted},
                              {"ballAmount", ballAmount},
                              {"ballSpeed", ballSpeed},
                              {"isTapping", isTapping},
                              {"cost_ballAmount", ExtensionMethods::ScoreShow(cost_ballAmount)},
                              {"cost_Speed", ExtensionMethods::ScoreShow(cost_Speed)},
                              {"cost_Size", ExtensionMethods::ScoreShow(cost_Size)},
                              {"cost_Damage", ExtensionMethods::ScoreShow(cost_Damage)},
                              {"moneyPerHit", ExtensionMethods::ScoreShow(moneyPerHit)},
                              {"ballDamage", ExtensionMethods::ScoreShowNoDollar(ballDamage)}};
}
