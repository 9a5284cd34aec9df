#include <gtest/gtest.h>

#include <set>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/pool/Pool.h"
#include "playfield/BallSpawner.h"
#include "playfield/BallTemplate.h"
#include "playfield/Cube.h"
#include "scenes/LevelFactory.h"
#include "PlayedLevel.h"

using namespace platform;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBigScale = 2.0f; // a ball at the largest size level: radius 1

// A 20 × 20 field with a figure of one piece in the corner of a 12 × 12 grid: its support (what
// the pieces rest on) spans the whole grid, 6 × 6 around the middle.
LevelTemplate cornerPieceLevel() {
    LevelTemplate t;
    t.gridSize = {12, 1, 12};
    t.pieces.push_back({{0, 0, 0}, {1.0f, 0.2f, 0.2f}});
    t.gradient = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    return t;
}

// A big ball on its own at `position`, flying at `velocity` (nothing imposes a speed on it).
Rigidbody& bigBall(Engine& engine, glm::vec3 position, glm::vec3 velocity) {
    GameObject& ball = engine.instantiate("Ball", BallTemplate::build, nullptr, position);
    ball.transform().setLocalScale(glm::vec3(kBigScale));
    engine.tick(kFrame); // its own launch runs when it starts
    ball.transform().setPosition(position);
    auto* rb = ball.getComponent<Rigidbody>();
    rb->setVelocity(velocity);
    return *rb;
}
} // namespace

// The support lies half a piece below the balls' plane, less than a big ball's radius: balls
// must fly over it, or its edge turns them away from the pieces inside.
TEST(LevelField, ABigBallFliesOverTheFiguresSupport) {
    Engine engine(3);
    PhysicsWorld world(engine);
    LevelFactory::build(cornerPieceLevel());
    Rigidbody& ball = bigBall(engine, {-8.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    for (int i = 0; i < 60; ++i) engine.tick(kFrame);
    EXPECT_GT(ball.transform().position().x, 0.0f);
    EXPECT_NEAR(ball.velocity().x, 10.0f, 1e-3f);
}

// A ball pressed into a wall by the crowd behind it goes back into the field, never out of it.
TEST(LevelField, ABallPressedIntoAWallIsPushedBackIntoTheField) {
    const glm::vec3 outwards[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (glm::vec3 out : outwards) {
        SCOPED_TRACE(testing::Message() << "wall towards " << out.x << "," << out.z);
        Engine engine(3);
        PhysicsWorld world(engine);
        LevelFactory::build(cornerPieceLevel());
        // The field's inner faces lie at ±10; the centre is 0.3 past one of them, moving out.
        Rigidbody& ball = bigBall(engine, out * 10.3f, out * 5.0f);
        for (int i = 0; i < 10; ++i) engine.tick(kFrame);
        EXPECT_LT(glm::dot(ball.transform().position(), out), 10.0f - 0.9f);
        EXPECT_LT(glm::dot(ball.velocity(), out), 0.0f);
    }
}

// Two walls at a right angle send a ball back the way it came, so one sent into a corner by the
// crowd returns to the ball that sent it and is sent in again. The field's corners are cut: a ball
// flying into one, at any angle but straight along the diagonal, leaves it on another line.
TEST(LevelField, ABallFlyingDeepIntoACornerIsNotSentBackTheWayItCame) {
    const glm::vec2 corners[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    const glm::vec2 approaches[] = {{3, 1}, {2, 1}, {1, 2}, {1, 3}};
    for (glm::vec2 corner : corners)
        for (glm::vec2 approach : approaches) {
            SCOPED_TRACE(testing::Message() << "corner " << corner.x << "," << corner.y << " from " << approach.x << ","
                                            << approach.y);
            Engine engine(3);
            PhysicsWorld world(engine);
            LevelFactory::build(cornerPieceLevel());
            // Aimed at the deepest spot a ball of radius 1 reaches in a square corner of the ±10 field.
            const glm::vec2 in = glm::normalize(approach) * corner;
            const glm::vec2 start = corner * 9.0f - in * 5.0f;
            Rigidbody& ball = bigBall(engine, {start.x, 0.0f, start.y}, glm::vec3(in.x, 0.0f, in.y) * 10.0f);
            for (int i = 0; i < 45; ++i) engine.tick(kFrame); // there in half a second, and a quarter out
            const glm::vec3 v = ball.velocity();
            const glm::vec2 out = glm::normalize(glm::vec2(v.x, v.z));
            EXPECT_LT(glm::dot(out, -in), std::cos(glm::radians(15.0f)));
        }
}

// A cube in a corner fills the cut there; the cut's wall, taller than the cube, shows only once
// the cube is broken.
TEST(LevelField, ACornerCubeHidesTheCutUnderItUntilItBreaks) {
    Engine engine(3);
    PhysicsWorld world(engine);
    LevelTemplate level = cornerPieceLevel();
    level.cubes.push_back({{-9.5f, 9.5f}, 1.0f, glm::vec3(0.5f)});
    GameObject& root = LevelFactory::build(level);
    engine.tick(kFrame);
    auto shown = [&] {
        std::vector<bool> out;
        for (Transform* part : root.transform().find("Field")->children())
            if (part->gameObject().name() == "Wall Corner") out.push_back(part->gameObject().getComponent<MeshRenderer>()->enabled());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false})); // the far left corner holds the cube
    root.getComponentInChildren<Cube>()->doDead();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
}

// Twenty balls bought before the start and twenty-one brought by it all fly, and the extra-ball
// entry adds one more: the pool grows, it never takes back a flying ball.
TEST(LevelField, EveryBallBroughtIntoPlayFliesAndNoneIsTakenBack) {
    PlayedLevel played(1);
    UpgradeCalculate& ledger = *UpgradeCalculate::Instance;
    UpgradeManager& upgrades = *UpgradeManager::Instance;
    ledger.playerCoins = BigValue(1e12);
    for (int i = 0; i < 20; ++i) upgrades.hitButton_ballAmount();
    ASSERT_EQ(ledger.Level_ballAmount, 21);
    upgrades.doStart();
    upgrades.upgrade_cpi();
    played.run(30);
    std::set<GameObject*> flying;
    for (Transform* t : PlayedLevel::spawner().spawnPos->children())
        if (t->gameObject().activeSelf()) flying.insert(&t->gameObject());
    EXPECT_EQ(flying.size(), 42u);
    EXPECT_EQ(PlayedLevel::spawner().ballPool->spawnedCount(), 42);
}
