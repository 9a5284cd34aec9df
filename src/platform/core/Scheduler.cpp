#include "core/Scheduler.h"

#include <algorithm>

#include "core/GameObject.h"

namespace platform {

void Scheduler::schedule(Component& owner, std::string name, std::function<void()> call, double at, float rate) {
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
        if (calls_[i].rate > 0.0f) {
            calls_[i].at = std::max(calls_[i].at + calls_[i].rate, now);
        } else {
            calls_[i].cancelled = true;
        }
        std::function<void()> call = calls_[i].call; // the call may schedule more and move calls_
        call();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

} // namespace platform
