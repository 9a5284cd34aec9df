#pragma once
#include <concepts>
#include <cstddef>

#include "core/Object.h"

namespace platform {

// A weak reference to an engine object: reads as null once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    void reset() { handle_ = Handle{}; }

    // Equal when they name the same object; two references to destroyed objects are both null.
    template <class U> bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    Handle handle_;
};

} // namespace platform
