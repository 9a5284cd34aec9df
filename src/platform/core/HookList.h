#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

// The enabled components that take part in one per-frame callback (fixed update, update or late
// update), kept in callback order, so a frame costs what takes part in it rather than what
// exists. Adding and removing while the list runs is safe: a component removed is skipped, one
// added after the running one is reached in the same pass, one added before it waits for the
// next pass (as a walk over the scene's objects would do).
class HookList {
public:
    // Callback order: scene (the active one first), then object creation, then component creation.
    struct Key {
        std::uint64_t object = 0;
        std::uint64_t component = 0;
        auto operator<=>(const Key&) const = default;
    };

    void add(Component& component, Key key);
    void remove(Key key);
    // While the list runs: takes out the entry being called, if it is still `component`'s. A
    // component that turns out not to override the callback leaves this way, without a search
    // (a whole figure does so in its first frame).
    void removeRunning(const Component& component, Key key);
    std::size_t size() const { return entries_.size() - holes_; }

    // Calls `call` on every listed component created before the pass began.
    template <class F> void run(std::uint64_t newestComponent, F&& call) {
        running_ = true;
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            Entry& e = entries_[cursor_];
            if (e.component != nullptr && e.key.component <= newestComponent) call(*e.component);
        }
        running_ = false;
        compact();
    }

private:
    struct Entry {
        Key key;
        Component* component; // null once removed, until the list is compacted
    };
    std::size_t find(Key key) const; // the first entry not ordered before `key`
    void compact();

    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    std::size_t cursor_ = 0;
    bool running_ = false;
};

} // namespace platform
