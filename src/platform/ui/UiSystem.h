#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "input/Touch.h"

namespace platform {

class Button;
class Canvas;
class Graphic;
class Modal;
class PointerEvents;
class RectTransform;

// Lays the canvases out and delivers pointer presses and the back key to the UI. It needs no
// renderer, so headless runs click buttons exactly as windowed ones do. A backend calls
// beginFrame after reporting the frame's platform events (tests add it to the engine themselves).
// While a modal is open (see Modal) presses reach only what is drawn at or above the top one,
// and the back key dismisses it; with none open the back key presses the shown BackKey button.
class UiSystem : public EngineSystem {
public:
    void beginFrame() override;

    // Lays out every root canvas (screen-space ones follow the window size).
    static void layout();
    // The screen-space layers as they are drawn, back to front: every layer of Canvas::layers but
    // the open modals below the top one.
    static std::vector<Canvas*> drawLayers();
    // The top-most raycast-target graphic under a screen point: screen-space layers from the
    // last drawn down, each from its last-drawn graphic back, then world-space canvases. Nothing
    // below the top open modal is hit.
    static Graphic* raycast(glm::vec2 screenPoint);
    // The button a press at `screenPoint` goes to, or null.
    static Button* buttonAt(glm::vec2 screenPoint);
    // The middle of a rectangle in screen pixels; false when its canvas has no camera to see it.
    static bool screenCenter(RectTransform& rect, glm::vec2& out);

    void handle(const PointerEvent& event);

private:
    struct Press {
        int fingerId;
        Ref<Button> button;
        Ref<PointerEvents> events;
        Ref<Modal> backdrop; // a press on a modal's backdrop
    };
    std::vector<Press> presses_;
};

} // namespace platform
