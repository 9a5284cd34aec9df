#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BaseManager;
namespace platform {
class GameObject;
}

// The marker on the way to the base: shown while the next island or some part can be bought.
class StageAlert : public platform::Component {
public:
    platform::Ref<BaseManager> baseManager; // taken when the component starts
    platform::Ref<platform::GameObject> alertIcon;

protected:
    void start() override;
    void lateUpdate() override;
};
