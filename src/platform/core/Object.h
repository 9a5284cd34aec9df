#pragma once
#include <cstddef>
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

    // The live object behind a handle, or null once it is gone. Inline: every Ref read comes here.
    static Object* resolve(Handle handle) {
        if (handle.index == 0 || handle.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // The registry's slots as it last laid them out (it owns them; see Object.cpp).
    static inline const Slot* slots_ = nullptr;
    static inline std::size_t slotCount_ = 0;
    friend struct ObjectRegistry;
    friend class Engine;
    Handle handle_;
    bool destroyRequested_ = false;
};

} // namespace platform
