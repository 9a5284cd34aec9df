#pragma once
#include <glm/glm.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen this frame. A mouse with its left button held is a finger too.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reported, in order; the UI reads these before they are folded into frame state,
// so that a press and its release within one frame still make a click.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int fingerId = 0;
    glm::vec2 position{0.0f};
};

} // namespace platform
