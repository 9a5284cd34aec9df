#include "economy/IBallUpgrades.h"

platform::Ref<platform::Component> IBallUpgrades::Instance;

void IBallUpgrades::publish(platform::Component& self) {
    if (dynamic_cast<IBallUpgrades*>(&self) != nullptr) Instance = &self;
}

IBallUpgrades* IBallUpgrades::of(const platform::Ref<platform::Component>& upgradeManager) {
    // Every ball asks every frame for the same manager: the cast is kept for its handle, which no
    // other object ever has.
    static platform::Handle lastHandle;
    static IBallUpgrades* lastCast = nullptr;
    platform::Component* component = upgradeManager.get();
    if (component == nullptr) return nullptr;
    if (upgradeManager.handle() != lastHandle) {
        lastCast = dynamic_cast<IBallUpgrades*>(component);
        lastHandle = upgradeManager.handle();
    }
    return lastCast;
}
