/*
 * Rebuilds the list of touches from Input on each update, while the ids of touches that began over
 * the UI persist between updates so that their later phases stay hidden.
 */
#include "input/FingerTracker.h"

#include <algorithm>

#include "input/Input.h"
#include "ui/UiSystem.h"

namespace platform {

void FingerTracker::update() {
    fingers_.clear();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::getTouch(i);
        const bool ignored = std::find(overGui_.begin(), overGui_.end(), touch.fingerId) != overGui_.end();
        if (touch.phase == TouchPhase::Began && !ignored && ignoreStartedOverGui &&
            UiSystem::raycast(touch.position) != nullptr) {
            overGui_.push_back(touch.fingerId);
            continue;
        }
        if (ignored) {
            // The id is dropped with its Ended touch, itself still hidden, because Input hands ids
            // out again.
            if (touch.phase == TouchPhase::Ended) std::erase(overGui_, touch.fingerId);
            continue;
        }
        fingers_.push_back(touch);
    }
    // A finger the input no longer reports is gone, however it left.
    std::erase_if(overGui_, [](int id) {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::getTouch(i).fingerId == id) return false;
        return true;
    });
}

bool FingerTracker::anyDown() const {
    // An Ended touch is still listed for its last frame but no longer counts.
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}

} // namespace platform
