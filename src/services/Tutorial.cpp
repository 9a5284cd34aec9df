#include "services/Tutorial.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "economy/UpgradeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RectTransform.h"
#include "services/AnalyticsBridge.h"

using namespace platform;

int Tutorial::currentStep() {
    const int done = Prefs::getInt(tutorialStepS, 0);
    return done >= stepCount || done < 0 ? 0 : done + 1;
}

void Tutorial::start() {
    if (startButton) startButton->onClick().add(this, &Tutorial::pressedStart);
    if (ballsButton) ballsButton->onClick().add(this, &Tutorial::pressedBalls);
    if (tapArea) tapArea->onClick().add(this, &Tutorial::tapped);
}

// A step shows while its control can be used: START while it waits, the BALLS card while it can
// be bought during play, the field while balls fly.
Transform* Tutorial::target(int step) const {
    auto usable = [](const Ref<Button>& b) { return b && b->interactable() && b->gameObject().activeInHierarchy(); };
    const bool playing = upgrades && upgrades->hasStarted && !(winBanner && winBanner->activeSelf());
    switch (step) {
    case 1: return usable(startButton) ? &startButton->transform() : nullptr;
    case 2: return playing && usable(ballsButton) ? &ballsButton->transform() : nullptr;
    case 3: return playing && usable(tapArea) && fieldPoint ? fieldPoint.get() : nullptr;
    default: return nullptr;
    }
}

// Every step points at the level's own screen: while a panel covers it (a loading screen, the
// gallery, a panel the player or the game opened) the hand waits, and it comes back with the step
// where it was once the panel closes.
void Tutorial::lateUpdate() {
    const int step = currentStep();
    Transform* at = Modal::top() != nullptr ? nullptr : target(step);
    shown_ = at ? step : 0;
    if (hand) hand->gameObject().setActive(at != nullptr);
    if (at == nullptr) return;
    if (reported_ < step) {
        reported_ = step;
        if (analytics) analytics->startedTutorial(step);
    }
    if (step == stepCount && tapHint) tapHint->setActive(true);
    pointAt(*at);
}

void Tutorial::pointAt(const Transform& target) {
    if (!hand) return;
    const float t = static_cast<float>(Engine::current()->clock().unscaledTime);
    const float bob = bobAmount * 0.5f * (1.0f - std::cos(glm::two_pi<float>() * bobRate * t));
    const glm::vec3 scale = hand->parent() ? hand->parent()->lossyScale() : glm::vec3(1.0f);
    glm::vec3 p = target.position() + (fingertipOffset + glm::vec3(bob, -bob, 0.0f)) * scale;
    // A target low on a short window would push the hand off the screen: it slides up (or in)
    // instead, its fingertip still on the target.
    if (const auto* rect = hand->gameObject().getComponent<RectTransform>()) {
        const glm::vec2 half = rect->sizeDelta() * glm::vec2(scale) * 0.5f;
        p.x = std::min(p.x, static_cast<float>(Screen::width()) - half.x);
        p.y = std::max(p.y, half.y);
    }
    hand->setPosition(p);
}

// Only the step the hand shows can be done: a press before its step started counts for nothing.
void Tutorial::done(int step) {
    if (currentStep() != step || reported_ != step) return;
    Prefs::setInt(tutorialStepS, step);
    if (analytics) analytics->finishedTutorial(step);
    shown_ = 0;
    if (hand) hand->gameObject().setActive(false);
}
