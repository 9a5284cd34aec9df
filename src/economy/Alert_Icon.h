#pragma once
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
class Button;
}

// A marker shown while at least one of the watched purchase buttons can be pressed.
class Alert_Icon : public platform::Component {
public:
    platform::Ref<platform::GameObject> alertGo;
    std::vector<platform::Ref<platform::Button>> buttons;

protected:
    void lateUpdate() override;

private:
    bool checkIfUpgradeAvailable() const;
};
