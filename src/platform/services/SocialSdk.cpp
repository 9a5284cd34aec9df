#include "services/SocialSdk.h"

#include <cstdint>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/EngineSystem.h"
#include "services/ServiceLog.h"

namespace platform {
namespace {
constexpr const char* kLog = "social.log";

struct State {
    std::uint64_t engine = 0;
    bool initialized = false;
    bool starting = false;
    bool polled = false;  // the start-up system is plugged into this engine
    double readyAt = 0.0; // unscaled engine time the start-up ends
    int activations = 0;
    float startupSeconds = SocialSdk::defaultStartupSeconds;
    bool succeeds = true;
    std::vector<SocialSdk::Callback> waiting;
};

// The state of the running engine's life; a new engine starts from scratch.
State& state() {
    static State s;
    const std::uint64_t id = Engine::current() ? Engine::current()->id() : 0;
    if (s.engine != id) {
        s = State();
        s.engine = id;
    }
    return s;
}

void finishStartup() {
    State& s = state();
    s.starting = false;
    s.initialized = s.succeeds;
    ServiceLog::append(kLog, {{"event", "init_complete"}, {"initialized", s.initialized}});
    std::vector<SocialSdk::Callback> callbacks = std::move(s.waiting);
    for (const SocialSdk::Callback& callback : callbacks)
        if (callback) callback();
}

// Ends the start-up at the end of the frame it is due in. A system of the engine rather than a
// tween, so that nothing the game does to its tweens (a level teardown kills them all) can hurry it.
class Startup final : public EngineSystem {
public:
    void endFrame() override {
        State& s = state();
        if (s.starting && Engine::current()->clock().unscaledTime >= s.readyAt - 1e-9) finishStartup();
    }
};
Startup g_startup;
} // namespace

bool SocialSdk::isInitialized() { return state().initialized; }

void SocialSdk::init(Callback onInitComplete, HideCallback /*onHideApp: no overlay ever shows here*/) {
    State& s = state();
    s.waiting.push_back(std::move(onInitComplete));
    if (s.starting) return;
    s.starting = true;
    ServiceLog::append(kLog, {{"event", "init"}});
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    s.readyAt = engine->clock().unscaledTime + s.startupSeconds;
    if (!s.polled) engine->addSystem(&g_startup);
    s.polled = true;
}

void SocialSdk::activateApp() {
    State& s = state();
    if (!s.initialized) {
        Log::warning("social SDK: activation before initialisation is dropped");
        return;
    }
    ++s.activations;
    ServiceLog::append(kLog, {{"event", "activate_app"}});
}

void SocialSdk::setAdvertiserTrackingEnabled(bool enabled) {
    ServiceLog::append(kLog, {{"event", "set_advertiser_tracking_enabled"}, {"enabled", enabled}});
}

void SocialSdk::setAutoLogAppEventsEnabled(bool enabled) {
    ServiceLog::append(kLog, {{"event", "set_auto_log_app_events_enabled"}, {"enabled", enabled}});
}

int SocialSdk::activations() { return state().activations; }

void SocialSdk::setStartup(float seconds, bool succeeds) {
    State& s = state();
    s.startupSeconds = seconds;
    s.succeeds = succeeds;
}

} // namespace platform
