/*
 * Carries a mission from counting to payment: the row shows the counter, lateUpdate() opens the
 * button at the target, and collect_reward() pays the ledger and raises the level. Target and
 * reward both derive from level_, so getRewardAmount() has to run again after every level change.
 * Counter, target and their texts come from the derived classes through the virtual methods.
 */
#include "missions/Mission.h"

#include "economy/ExtensionMethods.h"
#include "economy/IRewardEffects.h"
#include "economy/UpgradeCalculate.h"
#include "persistence/RecordWriter.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

void Mission::onEnable() {
    // A fresh game has no record: its missions begin at level 1.
    if (level_ <= 1) level_ = 1;
    rewardAmount = getRewardAmount();
    updateUI();
}

void Mission::start() {
    poolManager = IRewardEffects::Instance;
    getStatValues();
}

void Mission::lateUpdate() {
    // Polled each frame, so the button follows the counter and the target however either was
    // changed.
    if (rewardButton) rewardButton->setInteractable(targetReached());
}

void Mission::getStatValues() {
    rewardAmount = getRewardAmount();
    updateUI();
}

BigValue Mission::getRewardAmount() {
    // More than a getter: the target must be set first, because targetValueText() below reads it.
    // Unset labels are skipped, so a mission can count and pay without a row on screen.
    setTarget();
    BigValue reward = rewardAt(level_);
    if (rewardText) rewardText->setText(ExtensionMethods::ScoreShowNoDollar(reward));
    if (targetText) targetText->setText(slashS + targetValueText());
    return reward;
}

BigValue Mission::rewardAt(std::int32_t level) const {
    return UpgradeCalculate::calculateRequiredXp_big(level, 15, 1, 50, 0);
}

void Mission::updateUI() {
    if (currentProgressText) currentProgressText->setText(progressValueText());
    if (progressBar) progressBar->setFillAmount(progressFill());
}

void Mission::collect_reward() {
    if (!targetReached()) return;
    if (!upgradeCalculate) {
        // Clearing the counter with nobody to pay would lose the reward: keep it for later.
        Log::warning(gameObject().path(), ": no ledger to pay the mission reward into");
        return;
    }
    // With a positive target, a second click now finds the counter short of it and pays nothing.
    clearCounter();
    // The reward the button showed, worked out again at the level it was earned at.
    rewardAmount = getRewardAmount();
    IRewardEffects* effects = dynamic_cast<IRewardEffects*>(poolManager.get());
    // Only the visuals depend on the effects object and the button; the diamonds are paid without
    // them.
    if (effects && rewardButton) effects->FX_spawnBudleDiamonds(rewardButton->transform().position(), true);
    upgradeCalculate->playerDiamonds = upgradeCalculate->playerDiamonds + rewardAmount;
    // Raised only after the payment, which needs the finished level's reward. The call below then
    // sets the next level's target and reward.
    ++level_;
    rewardAmount = getRewardAmount();
    updateUI();
}

nlohmann::json Mission::dumpState() const {
    nlohmann::json reward = RecordWriter::amountJson(rewardAmount);
    reward["text"] = rewardAmount.ToString();
    return {{"level", level_},
            {"progress", progressValueText()},
            {"target", targetValueText()},
            {"rewardAmount", reward},
            {"collectable", targetReached()}};
}
