#pragma once
#include <functional>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace platform {

// A parameterless event with listeners bound to an owner. A listener whose owner has been
// destroyed is skipped (and dropped). Adding or removing during an invoke is safe and takes
// effect on the next invoke: each invoke runs over the list as it stood when it began.
class EventList {
public:
    template <class T> void add(T* owner, void (T::*method)()) {
        listeners_.push_back({Ref<Object>(owner), methodKey(method), [owner, method] { (owner->*method)(); }});
    }
    template <class T> void remove(T* owner, void (T::*method)()) {
        Handle h = static_cast<const Object*>(owner)->handle();
        std::erase_if(listeners_, [&](const Listener& l) { return l.owner.handle() == h && l.key == methodKey(method); });
    }
    // A listener that is not a method: it lives as long as `owner` does.
    void add(Object* owner, std::function<void()> call) { listeners_.push_back({Ref<Object>(owner), {}, std::move(call)}); }
    void removeAll(Object* owner) {
        Handle h = owner->handle();
        std::erase_if(listeners_, [&](const Listener& l) { return l.owner.handle() == h; });
    }
    void clear() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot)
            if (l.owner) l.call();
    }

private:
    struct Listener {
        Ref<Object> owner;
        std::vector<unsigned char> key;
        std::function<void()> call;
    };
    template <class M> static std::vector<unsigned char> methodKey(M method) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
        return {bytes, bytes + sizeof(M)};
    }
    std::vector<Listener> listeners_;
};

} // namespace platform
