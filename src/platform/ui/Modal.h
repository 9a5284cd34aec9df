#pragma once
#include "core/Component.h"
#include "core/EventList.h"

namespace platform {

class Canvas;
class GameObject;

// A panel that owns the screen while it is open. It is a layer of its own (its object carries a
// canvas with its sorting order), so it draws over everything below that order whatever the
// order its objects were made in, and while it is the top-most open modal nothing drawn below it
// takes a press. Only the top-most open modal is drawn: one panel shows at a time, and one
// opened over another hides it until it closes.
//
// The graphic on the modal's own object is its backdrop (a dimmed or clear full-screen image): a
// press and release on it, the back key (Escape; Android's back) and the panel's close button all
// dismiss the top modal. What dismissing does is up to onDismiss's listeners (close it, resume
// the game, take the reward...); a modal with none, such as a loading screen or a choice that
// must be made, is not dismissed at all.
class Modal : public Component {
public:
    // Makes `object` a modal drawn at `sortingOrder`: a nested canvas with its own sorting, or
    // the canvas already on a root object.
    static Modal& add(GameObject& object, int sortingOrder);

    // Opening it dismisses the open modals drawn below it, for a panel the game opens by itself
    // over whatever the player had open (and which must not come back after it).
    bool dismissesBelow = false;

    EventList& onDismiss() { return onDismiss_; }
    // The X, the backdrop and the back key.
    void dismiss();
    // Deactivates the modal's object (the usual onDismiss listener).
    void close();
    bool isOpen() const;
    Canvas* canvas() const;

    // The open modal drawn on top, or null.
    static Modal* top();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void dismissOthersBelow();

    EventList onDismiss_;
};

} // namespace platform
