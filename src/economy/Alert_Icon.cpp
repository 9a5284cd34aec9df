#include "economy/Alert_Icon.h"

#include <algorithm>

#include "platform/ui/Button.h"

void Alert_Icon::lateUpdate() {
    if (alertGo) alertGo->setActive(checkIfUpgradeAvailable());
}

// The button's own setting counts, whether or not its panel is on screen.
bool Alert_Icon::checkIfUpgradeAvailable() const {
    return std::any_of(buttons.begin(), buttons.end(), [](const auto& b) { return b && b->interactable(); });
}
