#include "core/Scheduler.h"

#include <algorithm>

#include "core/Component.h"
#include "core/GameObject.h"

namespace platform {

void Scheduler::schedule(Component& owner, std::string name, std::function<void()> call, double at, float rate) {
    owner.hadScheduledCall_ = true;
    calls_.push_back({Ref<Component>(&owner), std::move(name), std::move(call), at, rate});
}

void Scheduler::cancel(const Component& owner, const std::string& name) {
    for (Call& c : calls_)
        if (c.owner.handle() == owner.handle() && c.name == name) c.cancelled = true;
}

void Scheduler::cancelAll(const Component& owner) {
    for (Call& c : calls_)
        if (c.owner.handle() == owner.handle()) c.cancelled = true;
}

bool Scheduler::isScheduled(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.handle() == owner.handle() && c.name == name;
    });
}

void Scheduler::advance(double now) {
    // Calls added while this runs wait for the next frame; a repeating call that fell behind
    // runs once per frame rather than in a burst.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || !calls_[i].owner) {
            calls_[i].cancelled = true;
            continue;
        }
        if (now < calls_[i].at) continue;
        const bool repeats = calls_[i].rate > 0.0f;
        if (repeats) {
            calls_[i].at = std::max(calls_[i].at + calls_[i].rate, now);
        } else {
            calls_[i].cancelled = true;
        }
        // Moved out, not copied: the call may schedule more and move calls_, and a copy of a
        // large capture would allocate. A repeating call goes back unless it was cancelled.
        std::function<void()> call = std::move(calls_[i].call);
        call();
        if (repeats && !calls_[i].cancelled) calls_[i].call = std::move(call);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

} // namespace platform
