#pragma once
#include "platform/core/Component.h"

// Starts the social/attribution SDK when it wakes (in the start scene), lives on across scene
// loads, and reports every activation of the app once the SDK is up.
class SocialSdkBridge : public platform::Component {
public:
    // The SDK's completion callback: reports the activation that opened the app.
    void sdkInitCallback();
    // On every focus and pause change.
    void do_initCallback();

    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

protected:
    void awake() override;
};
