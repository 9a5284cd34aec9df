/*
 * Fixture for tests that play a level to its outcome. SetUp puts the managers on one object, wires
 * them through their fields, builds the canvas with the outcome screen and only then wakes the
 * root objects, so no component starts with a missing reference. The level flow asks for levels
 * through `templateBuilder`, which leads back into buildLevel and so needs `screen`,
 * `upgradePanel` and `game` to be set already. From then on tests advance time with tick, run and
 * framesUntil, and read the result through the accessors and the member pointers.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "levels/GamePlayManager.h"
#include "scenes/LevelOutcomeScene.h"
#include "missions/MissionManager.h"
#include "missions/Mission_missionTemplate.h"
#include "persistence/SaveableEntity.h"
#include "persistence/SavingLoadingTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "playfield/BallSpawner.h"
#include "playfield/Bumper.h"
#include "scenes/UiFactory.h"

// A game scene reduced to what a level's outcome reaches (ledger, save store, missions, ball
// upgrades, level flow, the level canvas) and levels built the way the level factory builds
// them: a root with a four-piece "Figure" and `bumperCount` bumpers under "Bumpers", woken, then
// given their outcome.
class OutcomeScene : public TempFolder {
protected:
    static constexpr float dt = 1.0f / 64.0f; // exact in binary: waits end on whole frames

    void SetUp() override {
        // The base goes first because root() is read below for the store's folder.
        TempFolder::SetUp();
        platform::Scene& scene = engine->activeScene();
        platform::GameObject& managers = scene.createObject("Managers");
        managers.addComponent<SaveableEntity>()->id = "managers";
        store = managers.addComponent<SavingLoadingTest>();
        store->saveFolder = root();
        ledger = managers.addComponent<UpgradeCalculate>();
        auto* missionManager = managers.addComponent<MissionManager>();
        winMission = managers.addComponent<Mission_missionTemplate>();
        missionManager->mission_DoLevels = winMission;
        upgrades = managers.addComponent<UpgradeManager>();
        upgrades->upgradeCalculate = ledger;
        auto* spawner = managers.addComponent<BallSpawner>();
        // The builder adds nothing, so the balls are bare objects that tests can count. balls()
        // looks the pool up by this same name.
        spawner->ballPool = &engine->pools().createPool("Balls", [](platform::GameObject&) {});
        spawner->spawnPos = &scene.createObject("SpawnPoint").transform();
        upgrades->ballSpawner = spawner;
        game = managers.addComponent<GameManager>();
        game->nextLevelLoadDelay = 1.0f;
        // Capturing `this` is sound because the engine, which holds this callback, is destroyed in
        // TearDown while the fixture still exists.
        game->templateBuilder = [this](const std::string& path) { return &buildLevel(path); };

        platform::Canvas& canvas = UiFactory::canvas(scene, "Canvas");
        upgradePanel = &UiFactory::node(canvas.transform(), "UpgradePanel", UiFactory::stretch());
        screen = LevelOutcomeScene::buildScreen(canvas.transform());
        for (platform::GameObject* r : scene.rootObjects()) engine->wake(*r);
        tick(); // the level flow starts and builds the first level
        tick(); // the level's outcome starts
    }
    void TearDown() override {
        // Ends the scene, and with it the store that points into the temporary folder, before the
        // base's TearDown runs.
        engine.reset();
        TempFolder::TearDown();
    }

    platform::GameObject& buildLevel(const std::string& path) {
        // Keeps the requested paths in order, repeats included, so a test can tell which levels
        // the flow asked for.
        built.push_back(path);
        platform::Scene& scene = engine->activeScene();
        platform::GameObject& level = scene.createObject(path);
        platform::GameObject& figure = scene.createObject("Figure", &level.transform());
        for (int i = 0; i < 4; ++i) {
            platform::GameObject& piece = scene.createObject("Piece " + std::to_string(i), &figure.transform());
            // Lays the pieces out as a 2 by 2 square on the ground plane: i = 0, 1, 2, 3 give (x,
            // z) = (0, 0), (1, 0), (0, 1), (1, 1).
            piece.transform().setLocalPosition({static_cast<float>(i % 2), 0.0f, static_cast<float>(i / 2)});
            auto* renderer = piece.addComponent<platform::MeshRenderer>();
            renderer->setMesh(platform::Mesh::cube());
            renderer->setColor({0.2f, 0.4f, 0.6f, 1.0f});
        }
        platform::GameObject& bumpers = scene.createObject("Bumpers", &level.transform());
        for (int i = 0; i < bumperCount; ++i) {
            // Names count from 1, so three bumpers are "Bumper 1" to "Bumper 3".
            platform::GameObject& b = scene.createObject("Bumper " + std::to_string(i + 1), &bumpers.transform());
            auto* bumper = b.addComponent<Bumper>();
            bumper->meshT = &scene.createObject("Mesh", &b.transform()).transform();
            platform::GameObject& confetti = scene.createObject("Confetti", &b.transform());
            confetti.setActive(false);
            bumper->bumperConfetti = &confetti;
        }
        engine->wake(level);
        LevelOutcomeScene::build(level, screen, {game, upgradePanel, {}, {}, {upgradePanel}}, 1);
        return level;
    }

    void tick() { engine->tick(dt); }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 1 s is 64 frames, 0.1 s is 6.4 and runs 6. Less
        // than half a frame runs none.
        for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) tick();
    }
    // Frames until `done` holds (checked after each frame), or -1 within `limit` seconds.
    template <class F> int framesUntil(F done, float limit = 5.0f) {
        // The default limit is 320 frames. A condition that already holds on entry still costs one
        // tick and returns 1.
        for (int frame = 1; frame <= static_cast<int>(limit / dt); ++frame) {
            tick();
            if (done()) return frame;
        }
        return -1;
    }

    // Looked up at each call, so after a level change it gives the level that Instance names then.
    // A level must exist.
    GamePlayManager& level() const { return *GamePlayManager::Instance; }
    platform::GameObject& levelRoot() const { return *game->levelParent; }
    // The result is dereferenced unchecked, so the level must contain a T.
    template <class T> T& levelPart() const { return *levelRoot().getComponentInChildren<T>(true); }
    int balls() { return engine->pools().pool("Balls").spawnedCount(); }

    // Read whenever a level is built. The first level is built inside SetUp, so a test that wants
    // another count there has to set it earlier; later changes affect the levels built afterwards.
    int bumperCount = 3;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>(1);
    // The raw pointers from here on are not owned: they refer to objects in the engine's scene and
    // must not be used after TearDown.
    SavingLoadingTest* store = nullptr;
    UpgradeCalculate* ledger = nullptr;
    Mission_missionTemplate* winMission = nullptr;
    UpgradeManager* upgrades = nullptr;
    GameManager* game = nullptr;
    platform::GameObject* upgradePanel = nullptr;
    LevelOutcomeScene::Screen screen;
    std::vector<std::string> built;
};
