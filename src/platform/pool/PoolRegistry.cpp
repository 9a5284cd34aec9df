/*
 * Maps names to pools and owns them; an object finds its way back to its pool through the name in
 * its PooledObject marker.
 */
#include "pool/PoolRegistry.h"

#include "core/GameObject.h"
#include "pool/PooledObject.h"

namespace platform {

PoolRegistry::PoolRegistry(Engine& engine) : engine_(engine) {}

PoolRegistry::~PoolRegistry() = default;

Pool& PoolRegistry::createPool(const std::string& name, std::function<void(GameObject&)> prefab, int capacity) {
    auto it = pools_.find(name);
    // An existing pool keeps its objects: the new prefab serves later builds, and a lower capacity
    // may destroy waiting ones.
    if (it != pools_.end()) {
        it->second->setPrefab(std::move(prefab));
        it->second->setCapacity(capacity);
        return *it->second;
    }
    auto& slot = pools_[name];
    slot = std::make_unique<Pool>(engine_, name, std::move(prefab), capacity);
    return *slot;
}

Pool& PoolRegistry::pool(const std::string& name) {
    if (Pool* p = find(name)) return *p;
    return createPool(name, nullptr);
}

Pool* PoolRegistry::find(std::string_view name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

Pool* PoolRegistry::poolOf(const GameObject& object) const {
    auto* marker = object.getComponent<PooledObject>();
    Pool* p = marker ? find(marker->pool()) : nullptr;
    // A pool made later under the same name does not own the object, so the name alone isn't
    // enough.
    return p != nullptr && p->owns(object) ? p : nullptr;
}

void PoolRegistry::despawn(GameObject& object, float delay) {
    if (Pool* p = poolOf(object)) p->despawn(object, delay);
}

int PoolRegistry::despawnAll() {
    int count = 0;
    for (Pool* p : all()) count += p->despawnAll();
    return count;
}

std::vector<Pool*> PoolRegistry::all() const {
    std::vector<Pool*> out;
    out.reserve(pools_.size());
    for (const auto& [name, p] : pools_) out.push_back(p.get());
    return out;
}

// Objects stay as they are, since pools hold them weakly; delayed despawns still pending then find
// no pool.
void PoolRegistry::clear() { pools_.clear(); }

} // namespace platform
