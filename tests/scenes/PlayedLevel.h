#pragma once
#include <optional>
#include <string>

#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "levels/LevelTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Prefs.h"
#include "playfield/BallSpawner.h"
#include "scenes/GameScene.h"
#include "scenes/LevelFactory.h"

// The whole game scene in this process, headless at a fixed 60 Hz step, with level template
// `templateNumber` built and its pieces started: nothing played yet.
struct PlayedLevel {
    static constexpr float frame = 1.0f / 60.0f;

    platform::Engine engine;
    platform::PhysicsWorld world{engine};
    std::optional<LevelTemplate> level; // the template as its file says

    explicit PlayedLevel(int templateNumber, std::uint64_t seed = 1) : engine(seed) {
        platform::Prefs::setInt(GameManager::string_levelPathNumber, templateNumber);
        std::string error;
        level = LevelFactory::load(GameManager::levelsPath + std::to_string(templateNumber), error);
        GameScene::build(engine.activeScene());
        for (platform::GameObject* root : engine.activeScene().rootObjects()) engine.wake(*root);
        engine.tick(frame); // the managers start and build the level
        engine.tick(frame); // its pieces start
    }

    // The scene's ball spawner, as the upgrades reach it.
    static BallSpawner& spawner() { return *dynamic_cast<BallSpawner*>(UpgradeManager::Instance->ballSpawner.get()); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.tick(frame);
    }
};
