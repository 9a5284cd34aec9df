#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The reward visuals the economy starts but does not own (the play field's pool manager draws
// them). The effects only show; whoever starts one credits the coins itself.
class IRewardEffects {
public:
    virtual ~IRewardEffects() = default;

    // A bundle of notes that flies from `spawnPoint` to the coin counter; a screen point when
    // `isRectPoint`, else a world point.
    virtual void FX_spawnBudleNotes(glm::vec3 spawnPoint, bool isRectPoint) = 0;
    // The same for a bundle of diamonds, which flies to the diamond counter.
    virtual void FX_spawnBudleDiamonds(glm::vec3 spawnPoint, bool isRectPoint) = 0;

    // The component that provides the effects, published when it wakes; while there is none (or
    // it does not implement this interface) rewards are paid without a visual.
    static platform::Ref<platform::Component> Instance;
    static IRewardEffects* current();
};
