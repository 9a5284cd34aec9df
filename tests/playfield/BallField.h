/*
 * Builds a small playfield in which ball tests run real physics without a full level. The
 * constructor sets up the optional upgrade manager, the walls, the spawn point and the pool, then
 * hands the last two to the spawner. Tests call spawn to bring in a ball and run to advance the
 * engine in fixed steps of a sixtieth of a second, so 60 frames make one second.
 */
#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/PoolRegistry.h"
#include "playfield/BallSpawner.h"
#include "playfield/BallTemplate.h"
#include "FakeUpgradeManager.h"

// A closed 20 × 20 field (floor top at y = 0, walls East, West, North, South with inner faces
// at ±10), a spawn point above its middle, the ball pool and its spawner.
class BallField {
public:
    static constexpr float frame = 1.0f / 60.0f;
    static constexpr float spawnHeight = 0.6f;
    static constexpr float half = 10.0f;

    // Declared before world, which is built from it and therefore has to be destroyed first.
    platform::Engine engine{11};
    platform::PhysicsWorld world{engine};
    FakeUpgradeManager* upgrades = nullptr;
    BallSpawner* spawner = nullptr;
    platform::Pool* pool = nullptr;

    explicit BallField(bool withUpgradeManager = true) {
        // When this is skipped, upgrades stays null and a test must not reach through it.
        if (withUpgradeManager)
            upgrades = engine.instantiate("UpgradeManager", [](platform::GameObject& o) { o.addComponent<FakeUpgradeManager>(); })
                           .getComponent<FakeUpgradeManager>();
        wall("Floor", {0.0f, -0.5f, 0.0f}, {2 * half + 2, 1.0f, 2 * half + 2});
        // The centre at 10.5 less half the thickness of 1 puts the inner face at 10. The length of
        // 22 reaches from -11 to 11, so neighbouring walls overlap at the corners and leave no
        // gap.
        wall("East", {half + 0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 2 * half + 2});
        wall("West", {-half - 0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 2 * half + 2});
        wall("North", {0.0f, 1.0f, half + 0.5f}, {2 * half + 2, 2.0f, 1.0f});
        wall("South", {0.0f, 1.0f, -half - 0.5f}, {2 * half + 2, 2.0f, 1.0f});
        platform::GameObject& spawnPoint = engine.instantiate("SpawnPos", nullptr, nullptr, {0.0f, spawnHeight, 0.0f});
        pool = &engine.pools().createPool("Balls", &BallTemplate::build);
        spawner = engine.instantiate("BallSpawner", [](platform::GameObject& o) { o.addComponent<BallSpawner>(); })
                      .getComponent<BallSpawner>();
        spawner->ballPool = pool;
        spawner->spawnPos = &spawnPoint.transform();
    }

    // Spawns a ball and returns it: the spawn point's newest child.
    platform::GameObject& spawn() {
        spawner->spawnBall();
        // Relies on every spawn, a reused ball's included, putting the ball last among the
        // children.
        return spawner->spawnPos->child(spawner->spawnPos->childCount() - 1)->gameObject();
    }

    // Can hold fewer balls than the pool counts as spawned, since a ball may be switched off
    // before it is returned.
    std::vector<platform::GameObject*> activeBalls() const {
        std::vector<platform::GameObject*> out;
        for (platform::Transform* t : spawner->spawnPos->children())
            if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
        return out;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.tick(frame);
    }

private:
    void wall(const char* name, glm::vec3 center, glm::vec3 size) {
        engine.instantiate(name, [&](platform::GameObject& o) { o.addComponent<platform::BoxCollider>()->setSize(size); }, nullptr, center);
    }
};
