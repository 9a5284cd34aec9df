#pragma once
#include <functional>

namespace platform {

// Stand-in for a social/attribution SDK. Starting it takes a moment (as the real one talks to its
// servers): init() returns at once and its completion callback runs `startupSeconds` of frame time
// later, initialised or not. What the SDK would send goes to social.log in the data folder, one
// JSON object a line with its UTC time. Its state belongs to one engine's life.
class SocialSdk {
public:
    using Callback = std::function<void()>;
    using HideCallback = std::function<void(bool shown)>;

    static bool isInitialized();
    static void init(Callback onInitComplete, HideCallback onHideApp);
    // Reports that the app was opened or brought back; dropped with a warning before init completes.
    static void activateApp();
    static void setAdvertiserTrackingEnabled(bool enabled);
    static void setAutoLogAppEventsEnabled(bool enabled);

    // Activations reported in this engine's life.
    static int activations();
    // How the next init goes: after how many seconds, and whether it succeeds (tests only).
    static void setStartup(float seconds, bool succeeds);

    static constexpr float defaultStartupSeconds = 0.4f;
};

} // namespace platform
