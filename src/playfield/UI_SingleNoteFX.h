#pragma once
#include <glm/glm.hpp>

#include "playfield/RewardFX.h"

// One note (or diamond) flying to its counter on the screen canvas.
class UI_SingleNoteFX : public RewardFX {
public:
    // Grows in from a tenth of its size.
    void doScale();
    // Glides to `targetPos` (screen pixels), then returns to the pool.
    void moveToTarget(glm::vec3 targetPos);
    // Hops to `targetPos` (screen pixels), then returns to the pool.
    void jumpToTarget(glm::vec3 targetPos);
    void do_Despawn();
};
