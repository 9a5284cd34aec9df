#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A generational handle: the slot an object occupies in the registry and the generation it had
// then. A slot is reused only with a new generation, so a stale handle never resolves.
struct Handle {
    std::uint32_t index = 0; // 0 is the null handle
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

// Base of everything the engine can destroy and refer to through Ref<T>.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    virtual const std::string& name() const = 0;

    // Destroy at the end of this frame, or once `delay` seconds of scaled time have passed.
    static void destroy(Object* object, float delay = 0.0f);
    bool destroyRequested() const { return destroyRequested_; }

    // The live object behind a handle, or null once it is gone.
    static Object* resolve(Handle handle);

private:
    friend class Engine;
    Handle handle_;
    bool destroyRequested_ = false;
};

} // namespace platform
