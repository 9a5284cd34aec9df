#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Button;
class Image;
} // namespace platform

// The life of an upgrade card: while the player can afford it, it breathes gently; a purchase
// punches it and flashes its price. Both go on top of the card's own scale, the one the screen's
// layout gives it (smaller cards on a landscape window).
class UpgradeCardFx : public platform::Component {
public:
    // Scene data.
    platform::Ref<platform::Image> price; // the price pill
    glm::vec4 flashColor{1.0f, 0.95f, 0.55f, 1.0f};
    float pulseAmount = 0.035f; // of the card's size
    float pulseRate = 1.3f;     // breaths a second
    float punchAmount = 0.18f;
    float punchDuration = 0.3f;

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void bought();

    platform::Ref<platform::Button> button_;
    glm::vec4 priceColor_{1.0f};
    float restScale_ = 1.0f; // the card's own scale
    float written_ = 1.0f;   // the scale the breath set last: any other was set by the layout
    platform::TweenHandle punch_;
    platform::TweenHandle flash_;
};
