#include "core/Object.h"

#include <vector>

#include "core/Engine.h"

namespace platform {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Process-wide: handles must stay comparable across engines, and a slot freed by one engine's
// teardown can never resolve again because its generation moved on.
struct Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> free;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

Object::Object() {
    Registry& r = registry();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    handle_ = Handle{index, r.slots[index].generation};
}

Object::~Object() {
    Slot& slot = registry().slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    registry().free.push_back(handle_.index);
}

Object* Object::resolve(Handle handle) {
    if (handle.index == 0) return nullptr;
    const Registry& r = registry();
    if (handle.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

void Object::destroy(Object* object, float delay) {
    if (object == nullptr) return;
    if (Engine* engine = Engine::current()) engine->destroy(*object, delay);
}

} // namespace platform
