#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pool/Pool.h"

namespace platform {

class Engine;
class GameObject;

// The engine's named object pools.
class PoolRegistry {
public:
    explicit PoolRegistry(Engine& engine);
    ~PoolRegistry();
    PoolRegistry(const PoolRegistry&) = delete;
    PoolRegistry& operator=(const PoolRegistry&) = delete;

    // A new pool; for a name already taken, that pool with its prefab and capacity replaced
    // (objects it already made stay in it).
    Pool& createPool(const std::string& name, std::function<void(GameObject&)> prefab, int capacity = 0);
    // The pool of that name, made empty (without a prefab) if there is none yet.
    Pool& pool(const std::string& name);
    Pool* find(std::string_view name) const;
    // The pool that made `object`, or null.
    Pool* poolOf(const GameObject& object) const;
    // Returns `object` to the pool that made it (see Pool::despawn); anything else is ignored.
    void despawn(GameObject& object, float delay = 0.0f);
    // Every pool's despawnAll; returns how many objects came back.
    int despawnAll();
    // Every pool, by name.
    std::vector<Pool*> all() const;

    // Called by the Engine at teardown: forgets every pool.
    void clear();

private:
    Engine& engine_;
    std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
};

} // namespace platform
