#include <gtest/gtest.h>

#include "economy/UpgradeCardFx.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

using namespace platform;

// An affordable card breathes and a bought one punches around the card's own scale: the one the
// screen's layout gave it (0.7 on a landscape window), never back to full size.
TEST(UpgradeCardFxTest, TheBreathAndThePunchKeepTheScaleTheLayoutGave) {
    Engine engine{1};
    GameObject& card = engine.activeScene().createObject("Card");
    Button& button = *card.addComponent<Button>();
    auto& fx = *card.addComponent<UpgradeCardFx>();
    engine.wake(card);
    auto run = [&](float seconds, float& low, float& high) {
        low = 10.0f;
        high = 0.0f;
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            engine.tick(0.02f);
            low = std::min(low, card.transform().localScale().x);
            high = std::max(high, card.transform().localScale().x);
        }
    };
    float low = 0, high = 0;
    run(1.0f, low, high);
    EXPECT_NEAR(low, 1.0f, 1e-3f);
    EXPECT_NEAR(high, 1.0f + fx.pulseAmount, 2e-3f);

    card.transform().setLocalScale(glm::vec3(0.7f)); // the window turned
    run(1.0f, low, high);
    EXPECT_NEAR(low, 0.7f, 1e-3f);
    EXPECT_NEAR(high, 0.7f * (1.0f + fx.pulseAmount), 2e-3f);

    ASSERT_TRUE(button.click());
    button.setInteractable(false); // bought: no longer affordable
    run(fx.punchDuration + 0.2f, low, high);
    EXPECT_GT(high, 0.7f * 1.05f) << "the purchase punched the card";
    EXPECT_LT(high, 0.7f * (1.0f + fx.punchAmount) + 1e-3f);
    EXPECT_NEAR(card.transform().localScale().x, 0.7f, 1e-3f) << "and it settled at its own scale";
}
