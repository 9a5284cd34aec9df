#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace platform {

// The live component behind a small interface `I`, for code that may not know the component's
// class: a lower layer declares `I`, a higher one implements it and publishes itself when it wakes.
// The last one published wins; it reads as absent once its object is destroyed. The interface is
// cast once, when published: a cast costs far more than the read, and some read it for every
// piece of a figure.
template <class I>
class Published {
public:
    // `self` must implement I; anything else is ignored.
    static void publish(Component& self) {
        if (I* cast = dynamic_cast<I*>(&self)) {
            slot() = &self;
            interface() = cast;
        }
    }
    static I* get() { return slot().get() != nullptr ? interface() : nullptr; }
    // The published component itself, for a scene-data reference to keep.
    static Ref<Component> instance() { return slot(); }
    // Withdraws `self` if it is the one published (a manager whose instance claim failed).
    static void withdraw(Component& self) {
        if (slot().get() != &self) return;
        slot() = nullptr;
        interface() = nullptr;
    }

private:
    static Ref<Component>& slot() {
        static Ref<Component> published;
        return published;
    }
    // The published component as an I, while slot() still names it.
    static I*& interface() {
        static I* cast = nullptr;
        return cast;
    }
};

// The interface `I` of a component held by a scene-data reference, or null.
template <class I>
I* as(const Ref<Component>& component) {
    return dynamic_cast<I*>(component.get());
}

// `as<I>` for a reference read on every hit: the cast is made again only once the reference
// names another component.
template <class I>
class CachedAs {
public:
    I* operator()(const Ref<Component>& component) {
        if (!(component.handle() == handle_)) {
            handle_ = component.handle();
            cast_ = as<I>(component);
        }
        return component ? cast_ : nullptr;
    }

private:
    Handle handle_;
    I* cast_ = nullptr;
};

} // namespace platform
