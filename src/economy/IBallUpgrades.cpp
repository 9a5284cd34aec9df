#include "economy/IBallUpgrades.h"

platform::Ref<platform::Component> IBallUpgrades::Instance;

void IBallUpgrades::publish(platform::Component& self) {
    if (dynamic_cast<IBallUpgrades*>(&self) != nullptr) Instance = &self;
}

IBallUpgrades* IBallUpgrades::of(const platform::Ref<platform::Component>& upgradeManager) {
    return dynamic_cast<IBallUpgrades*>(upgradeManager.get());
}
