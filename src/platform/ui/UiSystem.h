#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "input/Touch.h"

namespace platform {

class Button;
class Graphic;
class PointerEvents;

// Lays the canvases out and delivers pointer presses to the UI. It needs no renderer, so headless
// runs click buttons exactly as windowed ones do. A backend calls beginFrame after reporting the
// frame's platform events (tests add it to the engine themselves).
class UiSystem : public EngineSystem {
public:
    void beginFrame() override;

    // Lays out every root canvas (screen-space ones follow the window size).
    static void layout();
    // The top-most raycast-target graphic under a screen point: screen-space canvases from the
    // highest sorting order down, each from its last-drawn graphic back, then world-space canvases.
    static Graphic* raycast(glm::vec2 screenPoint);

    void handle(const PointerEvent& event);

private:
    struct Press {
        int fingerId;
        Ref<Button> button;
        Ref<PointerEvents> events;
    };
    std::vector<Press> presses_;
};

} // namespace platform
