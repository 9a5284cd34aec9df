#pragma once
#include <glm/glm.hpp>

#include "persistence/PreferenceKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AnalyticsBridge;
class UpgradeManager;
namespace platform {
class Button;
class GameObject;
class Transform;
} // namespace platform

// The first-time tutorial: a hand points at START, then at the BALLS card once it can be bought,
// then at the field ("TAP TO SPEED UP!") once balls fly. Each step is reported to analytics as
// it starts and when the player does it; the steps done are kept under "tutorialStep", so the
// tutorial runs once per install and goes on where it stopped. The hand never takes a press, and
// hides while a panel is open over the level's screen.
class Tutorial : public platform::Component {
public:
    static constexpr const char* tutorialStepS = PreferenceKeys::tutorialStep; // steps done, 0 … stepCount
    static constexpr int stepCount = 3;

    // Scene data.
    platform::Ref<platform::Transform> hand; // its image's fingertip is at the object's position
    platform::Ref<platform::Button> startButton;
    platform::Ref<platform::Button> ballsButton;
    platform::Ref<platform::Button> tapArea;
    platform::Ref<platform::Transform> fieldPoint; // where step 3 points
    platform::Ref<platform::GameObject> tapHint;   // "TAP TO SPEED UP!", shown with step 3
    platform::Ref<platform::GameObject> winBanner; // no step shows over a win
    platform::Ref<UpgradeManager> upgrades;
    platform::Ref<AnalyticsBridge> analytics;
    glm::vec3 fingertipOffset{60.0f, -70.0f, 0.0f}; // from the target to the hand's centre
    float bobAmount = 18.0f;
    float bobRate = 1.6f;

    // The step the player is on (1 … stepCount), 0 once all are done.
    static int currentStep();
    // The step the hand shows now, 0 when none.
    int shownStep() const { return shown_; }

protected:
    void start() override;
    void lateUpdate() override;

private:
    platform::Transform* target(int step) const;
    void pointAt(const platform::Transform& target);
    void done(int step);
    void pressedStart() { done(1); }
    void pressedBalls() { done(2); }
    void tapped() { done(3); }

    int shown_ = 0;
    int reported_ = 0; // the last step whose start went to analytics
};
