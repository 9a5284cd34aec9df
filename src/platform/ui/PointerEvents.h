#pragma once
#include "core/Component.h"
#include "core/EventList.h"

namespace platform {

// Pointer notifications for a UI object that is not a button: a full-screen tap area, a pointer
// image that reacts to presses. It receives the press when it is the nearest handler above the
// top-most graphic under the pointer; the release goes to it wherever the pointer is then, and a
// release over it also counts as a click.
class PointerEvents : public Component {
public:
    EventList& onDown() { return onDown_; }
    EventList& onUp() { return onUp_; }
    EventList& onClick() { return onClick_; }

private:
    EventList onDown_;
    EventList onUp_;
    EventList onClick_;
};

} // namespace platform
