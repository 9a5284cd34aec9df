#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "input/KeyCode.h"
#include "input/Touch.h"

namespace platform {

// Keyboard and pointer state as game code reads it. Backends (the window, the automation script)
// report presses at any time; the engine's beginFrame, after the platform events, turns what was
// reported since the last frame into this frame's "went down" and "went up".
//
// Pointers: every finger, and the mouse while its left button is held, is a touch. Mouse button 0
// is the primary pointer (the mouse or the first finger). Positions are screen pixels with the
// origin at the bottom-left. With multi-touch off only the first finger down is seen.
class Input {
public:
    static bool getKeyDown(KeyCode key);
    static bool getKey(KeyCode key);
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    static glm::vec3 mousePosition();
    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);
    static int touchCount();
    static Touch getTouch(int index);

    // Backend side.
    static void pressKey(KeyCode key);
    static void releaseKey(KeyCode key);
    // `source` identifies the finger in the backend's terms (the mouse, an SDL finger id); it is
    // mapped to the smallest free finger id.
    static void pointerDown(std::int64_t source, glm::vec2 position);
    static void pointerMove(std::int64_t source, glm::vec2 position);
    static void pointerUp(std::int64_t source, glm::vec2 position);
    // Mouse movement without a press, and the buttons that are not fingers (1 right, 2 middle).
    static void hover(glm::vec2 position);
    static void mouseButton(int button, bool down);
    // A press and release at `position`, delivered like a real one on the next frame.
    static void injectTap(glm::vec2 position);
    // Whether `key` went down since the last frame, for systems that run before beginFrame.
    static bool keyPressedSinceLastFrame(KeyCode key);
    // The pointer events reported since the last frame, in order (cleared by beginFrame).
    static const std::vector<PointerEvent>& pendingPointerEvents();

    static void beginFrame();
    static void reset();
};

} // namespace platform
