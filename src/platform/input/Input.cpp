/*
 * Collects what backends report in one shared state and turns it into a per-frame view. Reports
 * update held flags, positions and pending events at once, while downs and ups gather in the
 * since-last-frame sets. beginFrame moves those into this frame's sets, clears the gathering ones
 * and rebuilds the touch list from the fingers. Downs, ups and touches therefore change at
 * beginFrame, but held state and the pointer position can change in between.
 */
#include "input/Input.h"

#include <algorithm>

namespace platform {
namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
constexpr int kMouseButtons = 3;
constexpr std::int64_t kTapSource = -0x7a9; // a source no backend uses

// A released finger stays in the list until its Ended touch has been shown, so down, seen and
// ended together tell how far it has come.
struct Finger {
    std::int64_t source = 0;
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 lastFramePosition{0.0f};
    bool down = true;          // false once released; the touch ends on the next frame it is seen
    bool seen = false;         // reported as Began already
    bool ended = false;        // reported as Ended already: gone next frame
};

struct InputState {
    std::bitset<kKeys> held;
    std::bitset<kKeys> downThisFrame;
    std::bitset<kKeys> pressedSinceLastFrame;
    bool multiTouch = true;

    std::vector<Finger> fingers;
    std::vector<Touch> touches; // this frame's view
    std::vector<PointerEvent> pending;
    glm::vec2 pointer{0.0f};
    std::bitset<kMouseButtons> buttonHeld, buttonDownSince, buttonUpSince, buttonDown, buttonUp;
};
InputState& state() {
    static InputState s;
    return s;
}
std::size_t index(KeyCode k) { return static_cast<std::size_t>(k); }

Finger* findFinger(std::int64_t source) {
    // Only fingers still down match, so a source may press again while its previous finger waits
    // to be shown as Ended.
    for (Finger& f : state().fingers)
        if (f.source == source && f.down) return &f;
    return nullptr;
}

// With ids 0 and 2 in use this returns 1. Released fingers keep their id until beginFrame erases
// them.
int freeFingerId() {
    for (int id = 0;; ++id) {
        auto used = [id](const Finger& f) { return f.id == id; };
        if (std::none_of(state().fingers.begin(), state().fingers.end(), used)) return id;
    }
}

// The primary pointer is finger 0: it drives mouse button 0.
void primary(const Finger& f, bool down) {
    if (f.id != 0) return;
    InputState& s = state();
    s.buttonHeld.set(0, down);
    (down ? s.buttonDownSince : s.buttonUpSince).set(0);
}

Touch touchOf(Finger& f) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // A first sighting has no earlier frame to measure from: pressed at x 10 and moved to 14
    // before the frame, it begins at 14 with delta 0.
    t.deltaPosition = f.seen ? f.position - f.lastFramePosition : glm::vec2(0.0f);
    if (!f.seen) t.phase = TouchPhase::Began;
    else if (!f.down) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}
} // namespace

bool Input::getKeyDown(KeyCode key) { return state().downThisFrame.test(index(key)); }
bool Input::getKey(KeyCode key) { return state().held.test(index(key)); }
bool Input::keyPressedSinceLastFrame(KeyCode key) { return state().pressedSinceLastFrame.test(index(key)); }
bool Input::multiTouchEnabled() { return state().multiTouch; }
void Input::setMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }

glm::vec3 Input::mousePosition() { return {state().pointer, 0.0f}; }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && state().buttonDown.test(b); }
bool Input::getMouseButton(int b) { return b >= 0 && b < kMouseButtons && state().buttonHeld.test(b); }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && state().buttonUp.test(b); }
int Input::touchCount() { return static_cast<int>(state().touches.size()); }
// at() throws std::out_of_range for an index outside the list, negative ones included.
Touch Input::getTouch(int i) { return state().touches.at(static_cast<std::size_t>(i)); }

void Input::pressKey(KeyCode key) {
    // A repeated press of a held key is no new press. The mark outlives a release, so a press and
    // release between frames gives getKeyDown true and getKey false.
    if (!state().held.test(index(key))) state().pressedSinceLastFrame.set(index(key));
    state().held.set(index(key));
}
void Input::releaseKey(KeyCode key) { state().held.reset(index(key)); }

void Input::pointerDown(std::int64_t source, glm::vec2 position) {
    InputState& s = state();
    if (findFinger(source)) return;
    const bool anyDown = std::any_of(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.down; });
    // Only fingers still down count here, so one waiting for its Ended touch does not block the
    // next press.
    if (!s.multiTouch && anyDown) return;
    Finger f{source, freeFingerId(), position, position};
    s.fingers.push_back(f);
    s.pointer = position;
    s.pending.push_back({PointerEvent::Kind::Down, f.id, position});
    primary(f, true);
}

void Input::pointerMove(std::int64_t source, glm::vec2 position) {
    Finger* f = findFinger(source);
    if (!f) return;
    f->position = position;
    if (f->id == 0) state().pointer = position;
    state().pending.push_back({PointerEvent::Kind::Move, f->id, position});
}

void Input::pointerUp(std::int64_t source, glm::vec2 position) {
    Finger* f = findFinger(source);
    if (!f) return;
    f->position = position;
    f->down = false;
    if (f->id == 0) state().pointer = position;
    state().pending.push_back({PointerEvent::Kind::Up, f->id, position});
    primary(*f, false);
}

void Input::hover(glm::vec2 position) { state().pointer = position; }

void Input::mouseButton(int button, bool down) {
    // Button 0 is refused because primary() drives it from finger 0.
    if (button <= 0 || button >= kMouseButtons) return;
    InputState& s = state();
    s.buttonHeld.set(button, down);
    (down ? s.buttonDownSince : s.buttonUpSince).set(button);
}

// The touch shows Began on the next frame, Ended on the second and is gone on the third, whereas
// button 0, if the tap got id 0, reports down and up both on the first.
void Input::injectTap(glm::vec2 position) {
    pointerDown(kTapSource, position);
    pointerUp(kTapSource, position);
}

const std::vector<PointerEvent>& Input::pendingPointerEvents() { return state().pending; }

void Input::beginFrame() {
    InputState& s = state();
    s.downThisFrame = s.pressedSinceLastFrame;
    s.pressedSinceLastFrame.reset();
    s.buttonDown = s.buttonDownSince;
    s.buttonUp = s.buttonUpSince;
    s.buttonDownSince.reset();
    s.buttonUpSince.reset();
    s.pending.clear();

    // A finger that ended last frame is gone; one released since is shown as Ended once (after
    // having been shown as Began, so that a tap within one frame still has both phases).
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    s.touches.clear();
    for (Finger& f : s.fingers) {
        const Touch t = touchOf(f);
        f.ended = t.phase == TouchPhase::Ended;
        // Must follow touchOf, which needs the old seen flag and last position to find phase and
        // delta.
        f.seen = true;
        f.lastFramePosition = f.position;
        s.touches.push_back(t);
    }
}

void Input::reset() { state() = InputState{}; }

} // namespace platform
