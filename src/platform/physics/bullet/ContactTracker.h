#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "core/Ref.h"
#include "physics/Collision.h"

namespace platform {

class Collider;
class Component;
class GameObject;
class Rigidbody;
struct BodyRecord;

// Turns Bullet's contact manifolds into contact begins: once per pair of objects from the substep
// they first touch until a substep in which they are apart, however many substeps, steps or
// rebuilt bodies lie in between. Begins are queued during the substeps and sent after the step.
class ContactTracker {
public:
    ContactTracker();
    // After every substep: which pairs touch now, and which have separated.
    void afterSubstep(btDispatcher& dispatcher);
    // A body became dynamic again: its held pairs (see below) are checked from the next substep.
    void release(BodyRecord& record);
    // Drops every pair of a record that is gone.
    void forgetGone();
    // Calls onCollisionEnter on both objects of every queued begin.
    void deliver();
    std::uint64_t begins() const { return begins_; }

    // Touching: a point overlaps, or the solver pushed the two apart in the last substep.
    static bool touching(const btPersistentManifold& manifold);
    // Still near enough to count as touching for a pair that already touched.
    static bool near(const btPersistentManifold& manifold);

private:
    struct Pair {
        BodyRecord* a;
        BodyRecord* b;
        std::uint64_t lastSeen;
    };
    struct Touching {
        std::uint64_t key;
        Pair pair;
    };
    struct Side {
        Ref<GameObject> object;
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        glm::vec3 velocity{0.0f};
    };
    struct Point {
        glm::vec3 position;
        glm::vec3 normalOnB; // from b towards a
        float separation;
        Ref<Collider> colliderA;
        Ref<Collider> colliderB;
    };
    struct Begin {
        Side a;
        Side b;
        std::array<Point, MANIFOLD_CACHE_SIZE> points; // a manifold holds no more
        int pointCount = 0;
    };

    static std::uint64_t key(const BodyRecord& a, const BodyRecord& b);
    static std::uint64_t heldKey(const BodyRecord& self, const BodyRecord& other);
    void hold(const Pair& pair);
    void mergeHeld();
    void queueBegin(const btPersistentManifold& manifold, BodyRecord& a, BodyRecord& b);
    static Side sideOf(BodyRecord& record);
    void send(const Begin& begin, bool toA);
    void sweep();
    // The touching pair of `key`, or null; touch adds it if new (true).
    Pair* findTouching(std::uint64_t key);
    bool touch(std::uint64_t key, const Pair& pair);

    // Pairs that touch, sorted by their ids' key: a few hundred at most, found by halving, and
    // a list that keeps its storage, so that a ball's hits allocate nothing. Pairs of two bodies
    // that cannot move have no manifold (the broadphase drops them): they are held apart,
    // unchecked, until one of them moves.
    std::vector<Touching> touching_;
    // Held pairs, each twice, under (id of one side, id of the other), sorted: the pairs of one
    // record lie together. A released entry is blanked (no `a`) and dropped at the next merge.
    // The lists keep their storage, so that bodies coming to rest allocate nothing once grown.
    std::vector<Touching> held_;
    std::vector<Touching> newlyHeld_; // of this sweep, merged into held_ at its end
    std::vector<Touching> merged_;
    std::vector<Begin> queue_;
    // Kept between frames so that delivering allocates nothing once they have grown.
    std::vector<Begin> delivering_;
    Collision collision_;
    std::vector<Ref<Component>> receivers_;
    std::uint64_t substep_ = 0;
    std::uint64_t begins_ = 0;
};

} // namespace platform
