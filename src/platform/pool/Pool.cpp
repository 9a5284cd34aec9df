/*
 * Tracks its instances in entries_, each with a spawned flag and a life number, and reuses waiting
 * ones before building more. spawn picks or builds an object and then calls onSpawned; despawn,
 * despawnAll, prewarm and a spawn at capacity all end in takeBack, which calls onDespawned,
 * deactivates the object and parks it under the container. Those callbacks may call the pool again
 * or destroy objects, so spawn and takeBack look the object's index up anew after them. The life
 * number tells a later spawn of an object from an earlier one.
 */
#include "pool/Pool.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "pool/IPoolable.h"
#include "pool/PooledObject.h"

namespace platform {
namespace {
// schedule and cancel must use the same name, or takeBack would leave a delayed despawn pending.
const std::string despawnCall = "despawn";
} // namespace

Pool::Pool(Engine& engine, std::string name, std::function<void(GameObject&)> prefab, int capacity)
    : engine_(engine), name_(std::move(name)), prefab_(std::move(prefab)), capacity_(std::max(0, capacity)),
      self_(std::make_shared<Pool*>(this)) {}

Pool::~Pool() = default;

// Alive and not about to be destroyed at the end of this frame.
bool Pool::usable(const Entry& e) {
    GameObject* o = e.object.get();
    return o != nullptr && !o->destroyRequested();
}

int Pool::indexOf(const GameObject& object) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].object.get() == &object) return static_cast<int>(i);
    return -1;
}

void Pool::prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.object; });
}

Transform* Pool::ensureContainer() {
    if (!container_ || container_->destroyRequested()) container_ = &engine_.instantiate("Pool " + name_, nullptr);
    return &container_->transform();
}

Transform* Pool::container() const { return container_ ? &container_->transform() : nullptr; }

GameObject* Pool::spawn(glm::vec3 position, glm::quat rotation, Transform* parent) {
    prune();
    GameObject* object = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->spawned && usable(*it)) {
            object = it->object.get();
            break;
        }
    }
    // Nothing waits here, so each live object is out and the smallest life is the oldest. With
    // capacity 3 and lives 4, 6 and 5 out, the object with life 4 is taken back.
    if (object == nullptr && capacity_ > 0) {
        int live = 0;
        int oldest = -1;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!usable(entries_[i])) continue;
            ++live;
            if (entries_[i].spawned && (oldest < 0 || entries_[i].life < entries_[static_cast<std::size_t>(oldest)].life))
                oldest = static_cast<int>(i);
        }
        if (live >= capacity_ && oldest >= 0) {
            Ref<GameObject> recycled = entries_[static_cast<std::size_t>(oldest)].object;
            takeBack(static_cast<std::size_t>(oldest));
            // Its onDespawned may have destroyed it or handed it out again, so it is reused only
            // if it still waits.
            int i = recycled ? indexOf(*recycled) : -1;
            if (i >= 0 && !entries_[static_cast<std::size_t>(i)].spawned) object = recycled.get();
        }
    }

    // Counted after takeBack, so a spawn made in its callbacks gets a lower life and ranks as
    // older.
    std::uint64_t life = ++lives_;
    if (object != nullptr) {
        Transform& t = object->transform();
        t.setParent(parent, false);
        t.setPositionAndRotation(position, rotation);
        Entry& e = entries_[static_cast<std::size_t>(indexOf(*object))];
        // Both fields are written before setActive, as onEnable may spawn, grow entries_ and leave
        // e dangling.
        e.spawned = true;
        e.life = life;
        object->setActive(true);
    } else {
        if (!prefab_) {
            Log::warning("pool '", name_, "' has no prefab: nothing to spawn");
            return nullptr;
        }
        object = &build(position, rotation, parent, life);
    }

    Ref<GameObject> ref(object);
    auto poolables = callbackLists_.take();
    object->getComponentsInChildren(*poolables, true);
    for (IPoolable* p : *poolables) {
        if (!ref) break;
        // A callback may despawn the object and spawn it again: life 7 then becomes 8, the inner
        // spawn has made its own onSpawned calls, and this loop stops.
        int i = indexOf(*ref);
        if (i < 0 || !entries_[static_cast<std::size_t>(i)].spawned || entries_[static_cast<std::size_t>(i)].life != life) break;
        p->onSpawned();
    }
    return ref.get();
}

GameObject& Pool::build(glm::vec3 position, glm::quat rotation, Transform* parent, std::uint64_t life) {
    const std::function<void(GameObject&)> fill = [this](GameObject& g) {
        prefab_(g);
        g.addComponent<PooledObject>(name_, self_);
    };
    GameObject& object = engine_.instantiate(name_, fill, parent, position, rotation);
    // Entered before setActive, so code run by it already finds the object owned and spawned.
    entries_.push_back({Ref<GameObject>(&object), true, life});
    object.transform().setPositionAndRotation(position, rotation); // the prefab may have moved its root
    object.setActive(true);
    return object;
}

void Pool::setCapacity(int capacity) {
    capacity_ = std::max(0, capacity);
    if (capacity_ == 0) return;
    int held = heldCount();
    // Only waiting objects go: lowering the cap to 2 with three out and two waiting destroys both
    // and leaves three.
    for (auto it = entries_.begin(); held > capacity_ && it != entries_.end(); ++it) {
        if (it->spawned || !usable(*it)) continue;
        engine_.destroy(*it->object, 0.0f);
        --held;
    }
}

int Pool::heldCount() {
    prune();
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), usable));
}

void Pool::prewarm(int count) {
    if (!prefab_) return;
    // With a capacity of 6, two held and a count of 10, four are built. build doesn't call
    // onSpawned, but takeBack does call onDespawned.
    if (capacity_ > 0) count = std::min(count, capacity_);
    int held = heldCount();
    entries_.reserve(static_cast<std::size_t>(std::max(count, held)));
    // All out at once, then all back: the lists that hold what is out (a renderer's, the
    // scheduler's) get room for the busiest moment too.
    const std::size_t first = entries_.size();
    for (; held < count; ++held) build(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), ensureContainer(), ++lives_);
    for (std::size_t i = first; i < entries_.size(); ++i)
        if (entries_[i].spawned && usable(entries_[i])) takeBack(i);
}

void Pool::despawn(GameObject& object, float delay) {
    int i = indexOf(object);
    if (i < 0) return;
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    if (!e.spawned || !usable(e)) return;
    if (delay > 0.0f) {
        if (auto* marker = object.getComponent<PooledObject>()) {
            // The call dies with the marker, so the marker outlives it; a small capture keeps
            // the call from allocating.
            const std::uint64_t life = e.life;
            // life ties the call to this spawn: if the object was taken back and handed out again,
            // despawnLife sees another number and does nothing. At time 12 a delay of 1.5 comes
            // due at 13.5.
            engine_.scheduler().schedule(
                *marker, despawnCall,
                [marker, life] {
                    if (Pool* p = marker->owner()) p->despawnLife(Ref<GameObject>(&marker->gameObject()), life);
                },
                engine_.clock().time + static_cast<double>(delay), 0.0f);
            return;
        }
    }
    takeBack(static_cast<std::size_t>(i));
}

void Pool::despawnLife(const Ref<GameObject>& object, std::uint64_t life) {
    if (!object) return;
    int i = indexOf(*object);
    if (i < 0) return;
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.spawned && e.life == life && usable(e)) takeBack(static_cast<std::size_t>(i));
}

int Pool::despawnAll() {
    prune();
    // A copy, as the callbacks in takeBack may add, drop or move entries. Each object is checked
    // again before its turn, so one that another's callback took back isn't counted.
    std::vector<Ref<GameObject>> out;
    for (const Entry& e : entries_)
        if (e.spawned && usable(e)) out.push_back(e.object);
    int count = 0;
    for (const Ref<GameObject>& ref : out) {
        if (!ref) continue;
        int i = indexOf(*ref);
        if (i < 0 || !entries_[static_cast<std::size_t>(i)].spawned) continue;
        takeBack(static_cast<std::size_t>(i));
        ++count;
    }
    return count;
}

void Pool::takeBack(std::size_t index) {
    // Cleared before the callbacks, so a despawn from onDespawned is ignored instead of running
    // takeBack again.
    entries_[index].spawned = false;
    Ref<GameObject> ref = entries_[index].object;
    GameObject& object = *ref;
    if (auto* marker = object.getComponent<PooledObject>()) engine_.scheduler().cancel(*marker, despawnCall);
    auto poolables = callbackLists_.take();
    object.getComponentsInChildren(*poolables, true);
    for (IPoolable* p : *poolables) p->onDespawned();
    // The callbacks may have handed it out again.
    int i = ref ? indexOf(*ref) : -1;
    if (i < 0 || entries_[static_cast<std::size_t>(i)].spawned) return;
    ref->setActive(false);
    if (ref) ref->transform().setParent(ensureContainer(), false);
}

int Pool::spawnedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.spawned && usable(e); }));
}

int Pool::availableCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.spawned && usable(e); }));
}

bool Pool::isSpawned(const GameObject& object) const {
    int i = indexOf(object);
    return i >= 0 && entries_[static_cast<std::size_t>(i)].spawned && usable(entries_[static_cast<std::size_t>(i)]);
}

// Also true for a waiting object and for one about to be destroyed, which isSpawned leaves out.
bool Pool::owns(const GameObject& object) const { return indexOf(object) >= 0; }

} // namespace platform
