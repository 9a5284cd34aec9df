#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Ref.h"
#include "core/ScratchLists.h"

namespace platform {

class Engine;
class GameObject;
class IPoolable;
class Transform;

// Instances of one prefab, handed out by spawn and taken back by despawn instead of being built
// and destroyed each time.
//
// A despawned object is deactivated (its components get onDisable) and parented under the pool's
// container object "Pool <name>", created on demand at the root of the active scene; a spawned one
// is taken back out, placed, and activated (onEnable). Components implementing IPoolable also get
// onSpawned / onDespawned.
//
// The pool only ever refers to its objects weakly: an object destroyed by anyone else (with its
// level, or with its scene) simply drops out of the pool, as does the container.
//
// Capacity: 0 means unbounded. With a capacity the pool never holds more than that many live
// objects: when all of them are handed out, spawn takes back the one handed out longest ago
// (despawning it, with its callbacks) and hands it out again at the new place.
class Pool {
public:
    Pool(Engine& engine, std::string name, std::function<void(GameObject&)> prefab, int capacity = 0);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& name() const { return name_; }
    // Builds a new instance: fills the empty object made by Engine::instantiate.
    void setPrefab(std::function<void(GameObject&)> prefab) { prefab_ = std::move(prefab); }
    bool hasPrefab() const { return static_cast<bool>(prefab_); }
    int capacity() const { return capacity_; }
    // A lower cap than the pool holds destroys the waiting objects past it.
    void setCapacity(int capacity);

    // An object from the pool (a despawned one if there is any, else a new instance), parented
    // under `parent` (null: a root of the scene) with its local scale kept, then placed at the
    // world `position` and `rotation` and activated. Null when the pool has no prefab.
    GameObject* spawn(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
    // Builds instances until the pool holds `count` objects (with a capacity, at most that many),
    // wakes them all and then takes them all back: a scene makes what its busiest moment needs
    // before play, so play never builds one.
    void prewarm(int count);
    // Takes back a spawned object of this pool; anything else is ignored. With a delay (in scaled
    // time) it happens later, unless the object is despawned or destroyed in the meantime.
    void despawn(GameObject& object, float delay = 0.0f);
    // Takes back every spawned object at once (cancelling their delayed despawns). Returns how many.
    int despawnAll();

    // Objects handed out and not taken back, whether the game deactivated them or not.
    int spawnedCount() const;
    // Objects waiting in the pool.
    int availableCount() const;
    bool isSpawned(const GameObject& object) const;
    bool owns(const GameObject& object) const;
    // The container of despawned objects, or null while there is none.
    Transform* container() const;

    // Forgets every object without touching it.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<GameObject> object;
        bool spawned = false;
        std::uint64_t life = 0; // which spawn handed it out; also orders spawns by age
    };

    static bool usable(const Entry& e);
    int indexOf(const GameObject& object) const;
    void prune();
    // The objects the pool holds, out or waiting (the gone ones dropped first).
    int heldCount();
    Transform* ensureContainer();
    // A new instance, handed out as spawn `life`.
    GameObject& build(glm::vec3 position, glm::quat rotation, Transform* parent, std::uint64_t life);
    void takeBack(std::size_t index);
    void despawnLife(const Ref<GameObject>& object, std::uint64_t life);

    Engine& engine_;
    std::string name_;
    std::function<void(GameObject&)> prefab_;
    int capacity_;
    std::vector<Entry> entries_;
    Ref<GameObject> container_;
    std::uint64_t lives_ = 0;
    ScratchLists<IPoolable*> callbackLists_; // the IPoolables of a spawn or despawn
    // Delayed despawns hold this weakly, so they never reach a pool that is gone.
    std::shared_ptr<Pool*> self_;
};

} // namespace platform
