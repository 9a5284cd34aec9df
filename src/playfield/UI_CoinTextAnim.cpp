/*
 * Starts a reward text's flight and keeps its running sum, redrawing the label whenever the amount
 * changes.
 */
#include "playfield/UI_CoinTextAnim.h"

#include "economy/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

void UI_CoinTextAnim::awake() {
    RewardFX::awake();
    text = getComponent<platform::Label>();
}

void UI_CoinTextAnim::doMoveUp(const BigValue& value) {
    if (!text) return;
    ++flight_;
    // Replaces the sum of the previous flight, since pooled items are reused; addAmount adds to it
    // instead.
    amount_ = value;
    show();
    floatUp(*text, [this] { doDespawn(); });
}

void UI_CoinTextAnim::addAmount(const BigValue& value) {
    amount_ += value;
    show();
}

void UI_CoinTextAnim::show() {
    if (text) text->setText(ExtensionMethods::ScoreShow(amount_));
}

void UI_CoinTextAnim::doDespawn() { returnToPool(0.05f); }
