/*
 * Tests that an object pool hands the same objects out again and keeps its own books on them. Each
 * object is built by `prefab` with a `Probe` that counts the callbacks it gets, so a test can tell
 * reuse (one awake, several enables) from a rebuild. The fixture gives each test a new engine, its
 * registry and one pool. Time passes only through `tick`, so delayed despawns fall due at known
 * steps. Pointers are kept across despawns on purpose: comparing them shows which object came
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/pool/IPoolable.h"
#include "platform/pool/PoolRegistry.h"

using namespace platform;

namespace {

// Counts what a pooled object goes through.
class Probe : public Component, public IPoolable {
public:
    int awakes = 0, enables = 0, disables = 0, spawns = 0, despawns = 0;
    bool activeWhenDespawned = false;
    // Taken inside onEnable, so it shows whether the pool moved the object before or after
    // switching it on.
    glm::vec3 positionAtEnable{0.0f};

protected:
    void awake() override { ++awakes; }
    void onEnable() override {
        ++enables;
        positionAtEnable = transform().position();
    }
    void onDisable() override { ++disables; }

public:
    void onSpawned() override { ++spawns; }
    void onDespawned() override {
        ++despawns;
        activeWhenDespawned = gameObject().activeInHierarchy();
    }
};

// The scale differs from the default of one, so a pool that reset or distorted it while
// reparenting would be noticed.
void prefab(GameObject& g) {
    g.addComponent<Probe>();
    g.transform().setLocalScale(glm::vec3(2.0f));
}

// Dereferences without a check, so pass only objects that `prefab` has built.
Probe& probe(GameObject* g) { return *g->getComponent<Probe>(); }

// The order of the members matters: `pools` is taken from `engine` and `pool` from `pools`, and
// members are initialised in the order they are declared.
struct PoolTest : ::testing::Test {
    Engine engine{3};
    PoolRegistry& pools = engine.pools();
    Pool& pool = pools.createPool("Spark", prefab);
};

} // namespace

TEST_F(PoolTest, DespawnedObjectsComeBackWithTheirCallbacks) {
    GameObject* a = pool.spawn({1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(probe(a).awakes, 1);
    EXPECT_EQ(probe(a).enables, 1);
    EXPECT_EQ(probe(a).spawns, 1);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(pool.isSpawned(*a));

    // An immediate despawn does all its work within the call, so the checks below need no tick.
    pool.despawn(*a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(probe(a).disables, 1);
    EXPECT_EQ(probe(a).despawns, 1);
    EXPECT_TRUE(probe(a).activeWhenDespawned) << "onDespawned runs before the object is put away";
    ASSERT_NE(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().parent()->gameObject().name(), "Pool Spark");
    EXPECT_EQ(pool.spawnedCount(), 0);
    EXPECT_EQ(pool.availableCount(), 1);
    pool.despawn(*a); // twice: ignored
    EXPECT_EQ(probe(a).disables, 1);

    // The parent is moved, turned and scaled so that world and local placement differ. Taken as
    // local, the height 5 asked for below would end up at 3 * 5 = 15.
    Transform& parent = engine.instantiate("Level", nullptr).transform();
    parent.setPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale(glm::vec3(3.0f));
    glm::quat turn = Rotation::euler({0, 0, 45});
    GameObject* b = pool.spawn({4, 5, 6}, turn, &parent);
    EXPECT_EQ(b, a) << "the pooled object is reused, not rebuilt";
    EXPECT_EQ(probe(b).awakes, 1);
    EXPECT_EQ(probe(b).enables, 2);
    EXPECT_EQ(probe(b).spawns, 2);
    EXPECT_EQ(b->transform().parent(), &parent);
    EXPECT_LT(glm::length(b->transform().position() - glm::vec3(4, 5, 6)), 1e-4f);
    EXPECT_LT(glm::length(probe(b).positionAtEnable - glm::vec3(4, 5, 6)), 1e-4f) << "placed before it wakes up";
    // q and -q are the same rotation, hence the absolute value. A dot product above 0.9999 allows
    // about 1.6 degrees of difference.
    EXPECT_GT(std::abs(glm::dot(b->transform().rotation(), turn)), 0.9999f);
    EXPECT_EQ(b->transform().localScale(), glm::vec3(2.0f)) << "its own scale survives the trips";
    EXPECT_EQ(pool.spawnedCount(), 1);
    EXPECT_EQ(pool.availableCount(), 0);
}

TEST_F(PoolTest, SpawnedCountIsThePoolsOwnNotTheActiveFlag) {
    GameObject* a = pool.spawn({}, {});
    GameObject* b = pool.spawn({}, {});
    EXPECT_NE(a, b);
    a->setActive(false); // the game switched it off; the pool still counts it out
    EXPECT_EQ(pool.spawnedCount(), 2);
    EXPECT_EQ(pool.despawnAll(), 2);
    EXPECT_EQ(pool.spawnedCount(), 0);
    // setActive(false) already ran onDisable, so the despawn must not run it again, while
    // onDespawned is still due once.
    EXPECT_EQ(probe(a).disables, 1);
    EXPECT_EQ(probe(a).despawns, 1);
}

TEST_F(PoolTest, DelayedDespawnCountsScaledTimeAndIsCancelledByADespawnMeanwhile) {
    struct Case {
        const char* name;
        float timeScale;
        float wait;
        bool spawnedAfter;
    };
    const std::vector<Case> cases = {
        {"not yet", 1.0f, 0.375f, true},
        {"due", 1.0f, 0.5f, false},
        {"half speed, not yet", 0.5f, 0.875f, true},
        {"half speed, due", 0.5f, 1.0f, false},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the time scale and the elapsed time of one case out of
        // the next.
        Engine e(1);
        Pool& p = e.pools().createPool("Note", prefab);
        GameObject* g = p.spawn({}, {});
        e.clock().timeScale = c.timeScale;
        p.despawn(*g, 0.5f);
        EXPECT_TRUE(p.isSpawned(*g)) << c.name;
        // Steps of 0.125 add up exactly in binary, so the number of ticks is certain. At half
        // speed a wait of 0.875 is 7 ticks of 0.0625 scaled seconds, 0.4375 in all and short of
        // the 0.5 delay; the eighth tick reaches 0.5, which counts as due.
        for (float t = 0.0f; t < c.wait; t += 0.125f) e.tick(0.125f);
        EXPECT_EQ(p.isSpawned(*g), c.spawnedAfter) << c.name;
    }

    // Despawned and spawned again before the delay is over: the new life is left alone.
    GameObject* g = pool.spawn({}, {});
    pool.despawn(*g, 0.5f);
    engine.tick(0.25f);
    pool.despawn(*g);
    EXPECT_EQ(pool.spawn({}, {}), g);
    // Two seconds, well past the 0.5 delay that was pending when the object was put back by hand.
    for (int i = 0; i < 8; ++i) engine.tick(0.25f);
    EXPECT_TRUE(pool.isSpawned(*g));
    EXPECT_EQ(probe(g).despawns, 1);

    // Destroyed before the delay is over: nothing happens, nothing breaks.
    pool.despawn(*g, 0.5f);
    // `g` must not be used after this; only the pool's counts are checked.
    Object::destroy(g);
    for (int i = 0; i < 4; ++i) engine.tick(0.25f);
    EXPECT_EQ(pool.spawnedCount(), 0);
    EXPECT_EQ(pool.availableCount(), 0);
}

TEST_F(PoolTest, DespawnAllOfOnePoolOrOfEveryPool) {
    Pool& smoke = pools.createPool("Smoke", prefab);
    GameObject* s1 = pool.spawn({}, {});
    GameObject* s2 = pool.spawn({}, {});
    GameObject* k = smoke.spawn({}, {});
    // An object waiting for its delay still counts as handed out, so despawnAll includes it in its
    // 2.
    pool.despawn(*s1, 1.0f); // taken over by the despawn-all
    EXPECT_EQ(pool.despawnAll(), 2);
    EXPECT_TRUE(smoke.isSpawned(*k));

    GameObject* again1 = pool.spawn({}, {});
    GameObject* again2 = pool.spawn({}, {});
    // The order in which waiting objects come back is left open; both must return and neither may
    // be rebuilt.
    EXPECT_TRUE((again1 == s1 && again2 == s2) || (again1 == s2 && again2 == s1));
    for (int i = 0; i < 8; ++i) engine.tick(0.25f);
    EXPECT_TRUE(pool.isSpawned(*s1)) << "the old delayed despawn must not fire";

    // The registry's total covers both pools: two from "Spark" and one from "Smoke".
    EXPECT_EQ(pools.despawnAll(), 3);
    EXPECT_EQ(pool.spawnedCount() + smoke.spawnedCount(), 0);
    EXPECT_EQ(probe(k).despawns, 1);
}

TEST_F(PoolTest, ACapacityRecyclesTheOldestHandedOutObject) {
    Pool& notes = pools.createPool("Notes", prefab, 2);
    GameObject* a = notes.spawn({1, 0, 0}, {});
    GameObject* b = notes.spawn({2, 0, 0}, {});
    // With both places taken, `a` goes through a full despawn and spawn, as its counts below show,
    // rather than just being moved.
    GameObject* c = notes.spawn({3, 0, 0}, {});
    EXPECT_EQ(c, a) << "full: the oldest comes back";
    EXPECT_EQ(probe(a).disables, 1);
    EXPECT_EQ(probe(a).despawns, 1);
    EXPECT_EQ(probe(a).enables, 2);
    EXPECT_EQ(a->transform().position(), glm::vec3(3, 0, 0));
    // Recycling made `a` the newest, so `b` is now the oldest.
    EXPECT_EQ(notes.spawn({}, {}), b) << "then the next oldest";
    EXPECT_EQ(notes.spawnedCount(), 2);
    EXPECT_EQ(notes.spawnedCount() + notes.availableCount(), 2);

    // Now `a` is the oldest one out and `b` is waiting. Getting `b` back shows that the pool looks
    // at its waiting objects first.
    notes.despawn(*b);
    EXPECT_EQ(notes.spawn({}, {}), b) << "a waiting object goes before any recycling";
    EXPECT_EQ(notes.spawnedCount(), 2);
}

// Made before play: woken, then waiting under the container, up to the cap; spawning one builds
// nothing. A cap lowered below what the pool holds takes the waiting objects past it away.
TEST_F(PoolTest, PrewarmBuildsWaitingObjectsUpToTheCap) {
    Pool& notes = pools.createPool("Notes", prefab, 3);
    notes.prewarm(5);
    EXPECT_EQ(notes.availableCount(), 3);
    EXPECT_EQ(notes.spawnedCount(), 0);
    ASSERT_NE(notes.container(), nullptr);
    ASSERT_EQ(notes.container()->childCount(), 3u);
    GameObject& waiting = notes.container()->child(0)->gameObject();
    EXPECT_FALSE(waiting.activeSelf());
    // Waking happens while prewarming, but onSpawned is kept for the moment an object is handed
    // out.
    EXPECT_EQ(probe(&waiting).awakes, 1);
    EXPECT_EQ(probe(&waiting).spawns, 0);
    notes.prewarm(2);
    EXPECT_EQ(notes.availableCount(), 3) << "already holds more";

    GameObject* out = notes.spawn({1, 0, 0}, {});
    EXPECT_EQ(probe(out).awakes, 1) << "one of the waiting ones";
    EXPECT_EQ(probe(out).spawns, 1);
    EXPECT_EQ(notes.availableCount(), 2);

    // One is out and two are waiting, three against a cap of 2, so one waiting object has to go.
    // The counts show it at once; the container's children are checked only after a tick.
    notes.setCapacity(2);
    EXPECT_EQ(notes.spawnedCount(), 1);
    EXPECT_EQ(notes.availableCount(), 1);
    EXPECT_EQ(notes.spawnedCount() + notes.availableCount(), notes.capacity());
    engine.tick(0.1f);
    EXPECT_EQ(notes.container()->childCount(), 1u);
    EXPECT_TRUE(out->activeSelf()) << "a handed-out object is never taken";
}

TEST_F(PoolTest, ObjectsDestroyedByOthersDropOut) {
    Transform& level = engine.instantiate("Level", nullptr).transform();
    pool.spawn({}, {}, &level);
    // Once despawned, this one sits under the pool's container and not under the level, so it
    // outlives the level.
    GameObject* waiting = pool.spawn({}, {});
    pool.despawn(*waiting);
    EXPECT_EQ(pool.spawnedCount(), 1);

    Object::destroy(&level.gameObject());
    engine.tick(0.1f);
    EXPECT_EQ(pool.spawnedCount(), 0) << "destroyed with its level";
    EXPECT_EQ(pool.availableCount(), 1);
    EXPECT_EQ(pool.despawnAll(), 0);
    EXPECT_EQ(pool.spawn({}, {}), waiting);

    // The scene goes, with the container and everything in it; the pool starts over.
    pool.despawn(*waiting);
    // `waiting` is destroyed with the old scene, so the pointer must not be used from here on.
    engine.replaceActiveScene("Next", 1);
    EXPECT_EQ(pool.spawnedCount() + pool.availableCount(), 0);
    EXPECT_EQ(pool.container(), nullptr);
    GameObject* fresh = pool.spawn({}, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(probe(fresh).awakes, 1);
    pool.despawn(*fresh);
    ASSERT_NE(pool.container(), nullptr);
    // A container kept from the old scene would be a dangling pointer; the new one has to live in
    // the scene that is active now.
    EXPECT_EQ(&pool.container()->gameObject().scene(), &engine.activeScene());
}

TEST_F(PoolTest, RegistryFindsThePoolOfAnObject) {
    GameObject* g = pool.spawn({}, {});
    GameObject& stranger = engine.instantiate("Stranger", nullptr);
    EXPECT_EQ(pools.poolOf(*g), &pool);
    EXPECT_EQ(pools.poolOf(stranger), nullptr);
    pools.despawn(stranger); // not pooled: ignored
    EXPECT_TRUE(stranger.activeSelf());
    pools.despawn(*g, 0.25f);
    // One tick as long as the delay is enough, as a delay that is exactly reached is due.
    engine.tick(0.25f);
    EXPECT_FALSE(pool.isSpawned(*g));
    EXPECT_EQ(&pools.pool("Spark"), &pool);
    // No createPool call was made for "Empty", yet pool() still returns a pool to call, so a
    // caller has to check what spawn returns.
    EXPECT_EQ(pools.pool("Empty").spawn({}, {}), nullptr) << "a pool without a prefab makes nothing";
}
