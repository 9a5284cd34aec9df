#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// Keeps the level's canvas off for as long as this component's own object is shown; it never
// switches the canvas back on.
class DisableGameCanvasWhenActive : public platform::Component {
public:
    platform::Ref<platform::GameObject> go; // its own object, taken when it starts
    platform::Ref<platform::GameObject> gameCanvas;

protected:
    void start() override;
    void lateUpdate() override;
};
