#include "core/Object.h"

#include <vector>

#include "core/Engine.h"

namespace platform {
// Process-wide: handles must stay comparable across engines, and a slot freed by one engine's
// teardown can never resolve again because its generation moved on.
struct ObjectRegistry {
    std::vector<Object::Slot> slots{Object::Slot{}}; // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> free;

    static ObjectRegistry& get() {
        static ObjectRegistry r;
        return r;
    }
    std::uint32_t take(Object* object) {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Object::Slot{});
            Object::slots_ = slots.data();
            Object::slotCount_ = slots.size();
        }
        slots[index].object = object;
        return index;
    }
    void release(std::uint32_t index) {
        Object::Slot& slot = slots[index];
        slot.object = nullptr;
        ++slot.generation;
        free.push_back(index);
    }
};

Object::Object() {
    ObjectRegistry& r = ObjectRegistry::get();
    const std::uint32_t index = r.take(this);
    handle_ = Handle{index, r.slots[index].generation};
}

Object::~Object() { ObjectRegistry::get().release(handle_.index); }

void Object::destroy(Object* object, float delay) {
    if (object == nullptr) return;
    if (Engine* engine = Engine::current()) engine->destroy(*object, delay);
}

} // namespace platform
