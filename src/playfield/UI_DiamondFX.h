#pragma once
#include "platform/core/Ref.h"
#include "playfield/RewardFX.h"

namespace platform {
class Image;
}

// The diamond a bumper dropped, rising from the bumper and fading away.
class UI_DiamondFX : public RewardFX {
public:
    platform::Ref<platform::Image> diamondImage; // on the same object

    void doMoveUp();
    void doDespawn();

protected:
    void awake() override;
};
