#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace platform {

class Component;

// Calls scheduled by name on the scaled clock ("run in 2 s, then every 30 s"). A call lives as
// long as its owner; scheduling a name again adds another call, as cancel removes them all.
class Scheduler {
public:
    // Room for the calls of a busy scene (pooled items' delayed despawns among them) from the start.
    Scheduler() { calls_.reserve(64); }
    void schedule(Component& owner, std::string name, std::function<void()> call, double at, float rate);
    void cancel(const Component& owner, const std::string& name);
    void cancelAll(const Component& owner);
    bool isScheduled(const Component& owner, const std::string& name) const;
    void advance(double now);
    void clear() { calls_.clear(); }

private:
    struct Call {
        Ref<Component> owner;
        std::string name;
        std::function<void()> call;
        double at;
        float rate; // <= 0: once
        bool cancelled = false;
    };
    std::vector<Call> calls_;
};

} // namespace platform
