#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

class GamePlayManager;
namespace platform {
class AudioSource;
class Camera;
class Image;
} // namespace platform

// The stamp over a lost level: the camera shakes, the stamp shakes and fades in, the failure
// sound plays, and once the stamp is in the restart event fires.
class FailStamp : public platform::Component {
public:
    // Scene data.
    platform::Ref<platform::Image> failStamp;
    platform::EventList restartEvent;
    platform::Ref<platform::Camera> cam;
    float delayFailStamp = 1.1f;
    platform::Ref<platform::AudioSource> failAudio;

    // State.
    bool stampActive = false;

    static constexpr float fadeDuration = 0.3f;
    static constexpr float soundDelayAfterStamp = 0.5f;

    void dead();

protected:
    void start() override;
    void onDisable() override;

private:
    void shakeCamera();
    void showStamp();

    // The manager subscribed to: the one registered when this stamp started.
    platform::Ref<GamePlayManager> subscribedTo;
};
