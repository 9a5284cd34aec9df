#pragma once
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace platform {

class Broadphase;

// The islands of a substep, what sleeps and wakes with them, and which bodies the solver takes:
// Bullet's rules, at a cost that follows the moving bodies and their pairs. Bullet numbers every
// listed body, joins them over every pair in the pair cache (most of which pair a ball with a
// resting piece, which joins nothing), sorts the numbers to find the islands and sorts the
// manifolds by island; here the islands join over the broadphase's pairs of two moving bodies,
// each body finds its island's root in one walk, and the root carries what the island is.
// - Only dynamic bodies form islands (kinematic ones are listed too; static and resting bodies
//   are not listed). Two dynamic bodies share an island when a chain of broadphase pairs joins
//   them: fattened bounds, not contacts, as in Bullet.
// - An island none of whose bodies is awake (active or never sleeping) sleeps as a whole; in any
//   other its sleeping bodies want to sleep again, with their time at rest started over.
// - A kinematic body that is not asleep wakes what it has a manifold with, in the order of the
//   dispatcher's manifolds; each manifold with a dynamic body in it counts for its island when
//   one of its bodies is not asleep at that point.
// - An island with an awake body is solved. Its bodies that a touching manifold names go to the
//   solver; the others only take their forces (FreeBody; but for what needs the solver), as the
//   solver would give them. An island joins every ball whose bounds meet another's, and in a
//   crowd most of them touch nothing in a substep.
class Islands {
public:
    // `listed` is the world's list of objects; each knows its index in it.
    void build(const btCollisionObjectArray& listed, const Broadphase& broadphase, btDispatcher& dispatcher);
    // What build found for the solver: the bodies the touching manifolds of awake islands name,
    // those manifolds (writable, as Bullet's solver takes them), and the bodies that only take
    // their forces.
    std::vector<btCollisionObject*>& solved() { return solved_; }
    std::vector<btPersistentManifold*>& manifolds() { return manifolds_; }
    const std::vector<btRigidBody*>& forcesOnly() const { return forcesOnly_; }

private:
    static constexpr int kNone = -1;
    // What an island's bodies are, kept at its root (not in chars, which the compiler must
    // assume any store may change).
    using Flags = std::uint32_t;
    static constexpr Flags kAwake = 1;   // some body of it is active or never sleeps
    static constexpr Flags kWoken = 2;   // it sleeps, but a kinematic body woke some body of it

    void join(const Broadphase& broadphase);
    int rootOf(int body);
    void group(const btCollisionObjectArray& listed);
    void sleepOrWake(const btCollisionObjectArray& listed);
    void takeManifolds(btDispatcher& dispatcher);
    void findWoken(const btCollisionObjectArray& listed);
    void sortForSolver(const btCollisionObjectArray& listed);
    // After group: the flags of the island of body `i`.
    Flags& islandOf(int i) { return flags_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(i)])]; }

    // By index in the listed objects, all kept between substeps.
    std::vector<int> parent_; // kNone: not in an island (kinematic); after group, the root
    std::vector<Flags> flags_; // of a root
    std::vector<Flags> named_; // nonzero: a manifold with points to solve names the body
    // Every body is active or never sleeps, as when all move: no island sleeps or changes.
    bool allAwake_ = true;
    std::vector<btCollisionObject*> solved_;
    std::vector<btPersistentManifold*> manifolds_;
    std::vector<btRigidBody*> forcesOnly_;
};

} // namespace platform
