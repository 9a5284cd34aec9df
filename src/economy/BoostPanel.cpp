/*
 * Sells one boost level at a time for diamonds and keeps the price, level and value texts current.
 * A purchase deducts the price, raises the level through boostLevel, lets the subclass recompute
 * and then redraws. moneyReq carries the last computed price to the per-frame check that enables
 * the button.
 */
#include "economy/BoostPanel.h"

#include "economy/ExtensionMethods.h"
#include "economy/UpgradeCalculate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void BoostPanel::start() {
    ledger() = UpgradeCalculate::Instance;
    refreshButton();
}

void BoostPanel::onEnable() {
    if (!ledger()) return;
    ledger()->updatedStats_event.add(this, &BoostPanel::refreshButton);
    refreshButton();
}

void BoostPanel::onDisable() {
    if (ledger()) ledger()->updatedStats_event.remove(this, &BoostPanel::refreshButton);
}

void BoostPanel::lateUpdate() {
    if (ledger() && Button) Button->setInteractable(ledger()->playerDiamonds >= moneyReq);
}

void BoostPanel::hit_Button() {
    if (!ledger()) return;
    UpgradeCalculate& ledger = *this->ledger();
    // Priced afresh from the current level, so the check and the deduction use the same amount.
    moneyReq = getButtonCost();
    if (ledger.playerDiamonds < moneyReq) return;
    ledger.playerDiamonds -= moneyReq;
    boostLevel(ledger) += 1;
    // Comes after the level rise and before the redraw, because valueText may read the recomputed
    // figure.
    recompute(ledger);
    refreshButton();
    moneyReq = getButtonCost();
}

void BoostPanel::refreshButton() {
    if (!ledger()) return;
    UpgradeCalculate& ledger = *this->ledger();
    moneyReq = getButtonCost();
    if (nextValueText) nextValueText->setText(valueText(ledger));
    if (LevelText) LevelText->setText(levelS + std::to_string(boostLevel(ledger)));
}

// Also rewrites the price label; callers must have checked ledger() first.
BigValue BoostPanel::getButtonCost() {
    BigValue cost = UpgradeCalculate::calculateRequiredXp_big(boostLevel(*ledger()), 3, 3, 7, 0);
    if (costText) costText->setText(ExtensionMethods::ScoreShowNoDollar(cost));
    return cost;
}
