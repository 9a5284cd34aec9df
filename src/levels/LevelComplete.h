#pragma once
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

class Bumper;

// The end of a cleared level: the balls go, the bumpers burst into confetti one after another,
// the picture pops back in, the frame slides around it and the frame-choice panel opens.
class LevelComplete final : public platform::Component {
public:
    // Scene data.
    std::vector<platform::Ref<Bumper>> bumpers;
    platform::Ref<platform::GameObject> confettiMain;
    platform::Ref<platform::Transform> originalObject;
    // Raised once, as the completion sequence begins: the win moment and the camera shake follow it.
    platform::EventList clearedEvent;

    // Set when the component starts: the pause between two bumpers and before the panel.
    float wait = 0.0f;
    float wait1 = 0.0f;

    static constexpr float popInDuration = 0.5f;

    void doConfettiAnim();
    void completeLevel();

protected:
    void start() override;

private:
    platform::Sequence delayConfetti();
    void popInOriginal();

    bool confettiStarted = false;
};
