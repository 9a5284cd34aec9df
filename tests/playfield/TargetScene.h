#pragma once
#include "economy/BigValue.h"
#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "levels/GamePlayManager.h"
#include "levels/PieceManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "playfield/BreakablePiece.h"
#include "playfield/PieceTemplate.h"
#include "playfield/RandomGradient.h"

// What pieces and cubes meet in a level: the ledger and the upgrade manager (level health and
// ball damage), the level's outcome manager with its gradient, and the piece manager. The figure
// stands on a support whose top is at y = 0.
class TargetScene {
public:
    static constexpr float frame = 1.0f / 60.0f;
    static constexpr float pieceSize = 0.5f;

    platform::Engine engine{5};
    platform::PhysicsWorld world{engine};
    UpgradeCalculate* ledger = nullptr;
    UpgradeManager* upgrades = nullptr;
    GamePlayManager* gamePlay = nullptr;
    RandomGradient* gradient = nullptr;
    PieceManager* pieces = nullptr;
    platform::GameObject* figure = nullptr;
    platform::GameObject* ball = nullptr;

    TargetScene() {
        platform::GameObject& managers = engine.activeScene().createObject("Managers");
        ledger = managers.addComponent<UpgradeCalculate>();
        upgrades = managers.addComponent<UpgradeManager>();
        upgrades->upgradeCalculate = ledger;
        platform::GameObject& level = engine.activeScene().createObject("Level");
        gradient = level.addComponent<RandomGradient>();
        gradient->colorList = {{0.9f, 0.2f, 0.1f, 1.0f}};
        gamePlay = level.addComponent<GamePlayManager>();
        gamePlay->randomGradient = gradient;
        pieces = level.addComponent<PieceManager>();
        figure = &engine.activeScene().createObject("Figure", &level.transform());
        PieceTemplate::addSupport(*figure, 0.0f, {10.0f, 10.0f});
        ball = &engine.activeScene().createObject("Ball");
        ball->setLayer(7);
        engine.wake(managers);
        engine.wake(level);
        engine.wake(*ball);
    }

    // A prepared piece in cell (x, layer, z) of the figure, woken (it starts on the next frame).
    BreakablePiece& piece(int x, int layer, int z = 0) {
        platform::GameObject& object = engine.activeScene().createObject("Piece", &figure->transform());
        object.transform().setLocalPosition({x * pieceSize, (layer + 0.5f) * pieceSize, z * pieceSize});
        PieceTemplate::prepare(object, {0.2f, 0.4f, 0.9f}, pieceSize);
        engine.wake(object);
        return *object.getComponent<BreakablePiece>();
    }

    // A contact that begins with `other`, as the physics reports it.
    static platform::Collision contactWith(platform::GameObject& other, glm::vec3 at = glm::vec3(0.0f)) {
        platform::Collision c;
        c.gameObject = &other;
        c.contacts.push_back({at});
        return c;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.tick(frame);
    }
};
