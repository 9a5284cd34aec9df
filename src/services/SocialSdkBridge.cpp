#include "services/SocialSdkBridge.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/SocialSdk.h"

using namespace platform;

void SocialSdkBridge::awake() {
    if (!SocialSdk::isInitialized()) {
        Ref<SocialSdkBridge> self(this);
        SocialSdk::init([self] { if (self) self->sdkInitCallback(); }, [](bool) {});
    } else {
        SocialSdk::activateApp();
    }
    Engine::current()->dontDestroyOnLoad(gameObject());
}

void SocialSdkBridge::sdkInitCallback() {
    if (SocialSdk::isInitialized())
        SocialSdk::activateApp();
    else
        Log::error("Failed to Initialize the social SDK");
    SocialSdk::setAdvertiserTrackingEnabled(true);
    SocialSdk::setAutoLogAppEventsEnabled(true);
}

void SocialSdkBridge::do_initCallback() {
    // Before the SDK is up there is nothing to report to: the start requested at wake is still
    // under way, or has failed.
    if (SocialSdk::isInitialized()) SocialSdk::activateApp();
}

void SocialSdkBridge::onApplicationFocus(bool) { do_initCallback(); }
void SocialSdkBridge::onApplicationPause(bool) { do_initCallback(); }
