#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace platform {

// The pointer an automation script moves: a press, moves, a release, and drags spread over game
// time. Script positions are in canvas reference pixels (1080×1920, origin at the bottom-left),
// stretched to the window, so one script points at the same place on every window shape; the
// pointer acts as the mouse (primary pointer).
class ScriptPointer {
public:
    static constexpr glm::vec2 referenceSize{1080.0f, 1920.0f};

    // Screen pixels of a reference position on the current window.
    static glm::vec2 toScreen(glm::vec2 reference);

    void press(glm::vec2 reference);
    // Moves the held pointer, or the hovering mouse when nothing is held.
    void move(glm::vec2 reference);
    void release();
    // Presses at `from` now and moves in a straight line to `to`, released `seconds` of unscaled
    // time after `now`. A new press or drag ends a drag still running.
    void drag(glm::vec2 from, glm::vec2 to, double seconds, double now);
    // Called once a frame before the engine's tick: moves a running drag on to `now`.
    void advance(double now);
    bool held() const { return held_; }
    bool dragging() const { return drag_.has_value(); }

private:
    struct Drag {
        glm::vec2 from, to;
        double start, seconds;
    };
    std::optional<Drag> drag_;
    glm::vec2 position_{0.0f}; // reference pixels
    bool held_ = false;
};

} // namespace platform
