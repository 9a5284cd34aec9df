#pragma once
#include "economy/BigValue.h"
#include "platform/core/Ref.h"
#include "playfield/RewardFX.h"

namespace platform {
class Label;
}

// The amount a bumper hit pays, rising from the bumper and fading away.
class UI_CoinTextAnim : public RewardFX {
public:
    platform::Ref<platform::Label> text; // on the same object

    void doMoveUp(const BigValue& value);
    void doDespawn();

protected:
    void awake() override;
};
