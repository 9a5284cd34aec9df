#pragma once
#include "economy/BigValue.h"
#include "platform/core/Ref.h"
#include "playfield/RewardFX.h"

namespace platform {
class Label;
}

// The amount a bumper hit pays, rising from the bumper and fading away. Hits landing next to it
// while it is young add to it, so it shows their sum.
class UI_CoinTextAnim : public RewardFX {
public:
    platform::Ref<platform::Label> text; // on the same object

    void doMoveUp(const BigValue& value);
    void doDespawn();
    void addAmount(const BigValue& value);
    const BigValue& amount() const { return amount_; }
    // Counts the item's flights: a pool that takes it back early starts a new one.
    int flight() const { return flight_; }

protected:
    void awake() override;

private:
    void show();
    BigValue amount_;
    int flight_ = 0;
};
