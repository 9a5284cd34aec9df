#pragma once
#include "platform/core/Component.h"

// A ball's rebound off a wall or a piece sounds through the sound board, whose rule thins the
// patter of many balls out. Bumpers ring their own sound.
class BallSound : public platform::Component {
public:
    static constexpr const char* bounceS = "bounce";

    void onCollisionEnter(const platform::Collision& collision) override;
};
