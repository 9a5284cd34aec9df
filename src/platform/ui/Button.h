#pragma once
#include <glm/glm.hpp>

#include "app/Dumpable.h"
#include "core/Component.h"
#include "core/EventList.h"
#include "core/Ref.h"

namespace platform {

class Graphic;

// A pressable control. A press that is released over the same button clicks it: the click
// listeners run in the order they were added. A button that is not interactable ignores presses
// (and still blocks them from what lies behind it) and shows its disabled look.
class Button : public Component, public Dumpable {
public:
    void dumpObject(nlohmann::json& entry) const override { entry["interactable"] = interactable_; }

    EventList& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Runs the click listeners as a real press and release would; false (and nothing runs) when
    // the button is not interactable or not active and enabled.
    bool click();

    // The graphic whose tint shows the button's state; by default the graphic on its own object.
    void setTargetGraphic(Graphic* graphic);
    Graphic* targetGraphic() const;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.80f, 0.80f, 0.80f, 1.0f};
    glm::vec4 disabledColor{0.62f, 0.62f, 0.62f, 0.6f};

    // Pointer side (the UI system).
    void setPressed(bool pressed);
    bool pressed() const { return pressed_; }

protected:
    void awake() override;
    void onDisable() override;

private:
    void applyLook();

    EventList onClick_;
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace platform
