#pragma once
#include <string>

#include "BallField.h"
#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "playfield/BumperTemplate.h"
#include "playfield/CollectableSpawn.h"
#include "playfield/PoolManager.h"
#include "playfield/RewardEffectsScene.h"

// The ball field with the real economy (ledger and ball upgrades), a camera over the field, a
// screen canvas with the two counters, and the reward effects as the game builds them. Without a
// window the canvas is not laid out: its children's positions are the screen pixels given here.
class RewardField {
public:
    static constexpr glm::vec3 coinCounterAt{120.0f, 900.0f, 0.0f};
    static constexpr glm::vec3 diamondCounterAt{420.0f, 900.0f, 0.0f};

    BallField field{false};
    platform::Engine& engine = field.engine;
    UpgradeCalculate* ledger = nullptr;
    UpgradeManager* upgrades = nullptr;
    platform::Camera* camera = nullptr;
    platform::Transform* coins = nullptr;
    platform::Transform* diamonds = nullptr;
    PoolManager* effects = nullptr;
    CollectableSpawn* drops = nullptr;

    RewardField() {
        platform::Scene& scene = engine.activeScene();
        platform::GameObject& managers = scene.createObject("Managers");
        ledger = managers.addComponent<UpgradeCalculate>();
        upgrades = managers.addComponent<UpgradeManager>();
        upgrades->upgradeCalculate = ledger;
        upgrades->ballSpawner = field.spawner;

        platform::GameObject& eye = scene.createObject("Camera");
        eye.transform().setPositionAndRotation({0.0f, 30.0f, -6.0f}, platform::Rotation::euler({78.0f, 0.0f, 0.0f}));
        camera = eye.addComponent<platform::Camera>();
        camera->isMain = true;

        platform::GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<platform::RectTransform>();
        canvas.addComponent<platform::Canvas>();
        coins = &counter(canvas, "Coins", coinCounterAt);
        diamonds = &counter(canvas, "Diamonds", diamondCounterAt);

        effects = &RewardEffectsScene::build(scene, {canvas.transform(), *coins, *diamonds, camera, field.spawner});
        drops = effects->getComponent<CollectableSpawn>();
        for (platform::GameObject* root : scene.rootObjects())
            if (!root->woken()) engine.wake(*root);
        field.run(1); // everything has started
    }

    // A bumper as the level places it: its origin half a unit above the floor.
    platform::GameObject& bumper(glm::vec2 at, float radius = 1.0f) {
        const std::string name = "Bumper " + std::to_string(++bumpers_);
        return engine.instantiate(
            name, [radius](platform::GameObject& o) { BumperTemplate::build(o, radius, {0.98f, 0.78f, 0.2f, 1.0f}); }, nullptr,
            {at.x, 0.5f, at.y});
    }

    void run(float seconds) { field.run(static_cast<int>(seconds / BallField::frame + 0.5f)); }

private:
    platform::Transform& counter(platform::GameObject& canvas, const char* name, glm::vec3 at) {
        platform::GameObject& o = canvas.scene().createObject(name, &canvas.transform());
        o.addComponent<platform::RectTransform>();
        o.transform().setPosition(at);
        return o.transform();
    }
    int bumpers_ = 0;
};
