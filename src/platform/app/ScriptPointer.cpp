/*
 * Feeds a script's presses, moves and drags to Input as a single pointer, turning reference
 * positions into screen pixels on the way. A drag presses at once; advance then moves it and
 * releases it at the end.
 */
#include "app/ScriptPointer.h"

#include <algorithm>
#include <cstdint>

#include "input/Input.h"
#include "render/Screen.h"

namespace platform {
namespace {
constexpr std::int64_t kScriptSource = -0x5c1; // a source no backend uses
}

glm::vec2 ScriptPointer::toScreen(glm::vec2 reference) {
    // On a 540×960 screen the reference point (270, 480) becomes (135, 240).
    return reference / referenceSize * glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void ScriptPointer::press(glm::vec2 reference) {
    drag_.reset();
    if (held_) release();
    position_ = reference;
    held_ = true;
    Input::pointerDown(kScriptSource, toScreen(reference));
}

void ScriptPointer::move(glm::vec2 reference) {
    position_ = reference;
    if (held_) Input::pointerMove(kScriptSource, toScreen(reference));
    else Input::hover(toScreen(reference));
}

void ScriptPointer::release() {
    drag_.reset();
    if (!held_) return;
    held_ = false;
    Input::pointerUp(kScriptSource, toScreen(position_));
}

void ScriptPointer::drag(glm::vec2 from, glm::vec2 to, double seconds, double now) {
    press(from);
    // Set after press, which clears any drag.
    drag_ = Drag{from, to, now, seconds};
    if (seconds <= 0.0) advance(now);
}

void ScriptPointer::advance(double now) {
    if (!drag_) return;
    const Drag d = *drag_;
    // Half a second into a two-second drag t is 0.25; a late frame is clamped to 1, so the release
    // lands on `to`.
    const double t = d.seconds <= 0.0 ? 1.0 : std::clamp((now - d.start) / d.seconds, 0.0, 1.0);
    move(d.from + (d.to - d.from) * static_cast<float>(t));
    if (t >= 1.0) release();
}

} // namespace platform
