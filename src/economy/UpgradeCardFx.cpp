#include "economy/UpgradeCardFx.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

void UpgradeCardFx::awake() {
    button_ = getComponent<Button>();
    if (button_) button_->onClick().add(this, &UpgradeCardFx::bought);
}

void UpgradeCardFx::start() {
    if (price) priceColor_ = price->color();
}

void UpgradeCardFx::lateUpdate() {
    if (punch_.isActive()) return;
    const float current = transform().localScale().x;
    if (current != written_) restScale_ = current;
    float breath = 1.0f;
    if (button_ && button_->interactable()) {
        const float t = static_cast<float>(Engine::current()->clock().unscaledTime);
        breath += pulseAmount * 0.5f * (1.0f - std::cos(glm::two_pi<float>() * pulseRate * t));
    }
    written_ = restScale_ * breath;
    transform().setLocalScale(glm::vec3(written_));
}

// A click only reaches a card the player can afford, so every click is a purchase.
void UpgradeCardFx::bought() {
    TweenRunner& tweens = Engine::current()->tweens();
    if (punch_.isActive()) punch_.kill(true);
    // The punch ends where it starts: at the card's own scale, which the next breath finds again.
    written_ = restScale_;
    transform().setLocalScale(glm::vec3(restScale_));
    punch_ = tweens.punchScale(transform(), glm::vec3(punchAmount * restScale_), punchDuration, 8, 0.6f);
    if (!price) return;
    if (flash_.isActive()) flash_.kill(true);
    Image* pill = price.get();
    pill->setColor(flashColor);
    flash_ = tweens.color(pill, priceColor_, punchDuration * 1.5f);
}
