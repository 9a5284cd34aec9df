#include <gtest/gtest.h>

#include "platform/physics/PhysicsScene.h"

using namespace platform;

namespace {
// A floor whose top is at y = 0 and a column of pieces standing on it, exactly touching.
class RestingBodiesTest : public ::testing::Test {
protected:
    void SetUp() override { s.wall("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}); }

    std::vector<GameObject*> column(int height, float x = 0.0f) {
        std::vector<GameObject*> pieces;
        for (int i = 0; i < height; ++i)
            pieces.push_back(&s.piece("P" + std::to_string(i), {x, 0.5f + static_cast<float>(i), 0.0f}));
        return pieces;
    }
    static float y(const GameObject* o) { return o->transform().position().y; }

    PhysicsScene s;
};
} // namespace

TEST_F(RestingBodiesTest, AStackComesToRestInPlaceAndCostsNoSimulation) {
    std::vector<GameObject*> stack = column(3);
    s.run(0.2f);
    EXPECT_EQ(s.world.stats().restingBodies, 3);
    EXPECT_EQ(s.world.stats().movingBodies, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(y(stack[i]), 0.5f + i, 0.01f);
        EXPECT_TRUE(stack[i]->getComponent<Rigidbody>()->isSleeping());
    }
}

TEST_F(RestingBodiesTest, PiecesOnADestroyedPieceFallTheNextStepAndRestAgain) {
    std::vector<GameObject*> stack = column(3);
    s.run(0.2f);
    Object::destroy(stack[0]); // removed at the end of this frame
    s.engine.tick(PhysicsScene::frame);
    s.engine.tick(PhysicsScene::frame);
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(stack[i]->getComponent<Rigidbody>()->isSleeping());
        EXPECT_LT(stack[i]->getComponent<Rigidbody>()->velocity().y, 0.0f);
    }
    s.run(1.5f);
    EXPECT_NEAR(y(stack[1]), 0.5f, 0.02f);
    EXPECT_NEAR(y(stack[2]), 1.5f, 0.02f);
    EXPECT_EQ(s.world.stats().restingBodies, 2);
    EXPECT_EQ(s.world.stats().movingBodies, 0);
}

TEST_F(RestingBodiesTest, DeactivatingOrMovingASupportLetsItsLoadFall) {
    std::vector<GameObject*> left = column(2, -3.0f);
    std::vector<GameObject*> right = column(2, 3.0f);
    s.run(0.2f);
    left[0]->setActive(false);
    right[0]->transform().setPosition({3.0f, 0.5f, 5.0f}); // slid out from under its load
    s.run(1.5f);
    EXPECT_NEAR(y(left[1]), 0.5f, 0.02f);
    EXPECT_NEAR(y(right[1]), 0.5f, 0.02f);
}

TEST_F(RestingBodiesTest, ABallRebouncesFromRestingPiecesWithoutWakingThem) {
    std::vector<GameObject*> stack = column(2);
    s.run(0.2f);
    GameObject& ball = s.ball("Ball", {-4.0f, 0.6f, 0.0f}, {10.0f, 0.0f, 0.0f});
    s.run(1.0f);
    EXPECT_EQ(PhysicsScene::log(ball).countWith("P0"), 1);
    EXPECT_EQ(PhysicsScene::log(*stack[0]).countWith("Ball"), 1);
    EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity().x, -10.0f, 1e-4f);
    EXPECT_EQ(s.world.stats().restingBodies, 2);
    // Resting never restarts a contact: the pieces met the floor and each other once.
    EXPECT_EQ(PhysicsScene::log(*stack[0]).countWith("Floor"), 1);
    EXPECT_EQ(PhysicsScene::log(*stack[1]).countWith("P0"), 1);
}

TEST_F(RestingBodiesTest, CodeThatPushesARestingPieceWakesIt) {
    std::vector<GameObject*> stack = column(1);
    s.run(0.2f);
    stack[0]->getComponent<Rigidbody>()->addForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    s.engine.tick(PhysicsScene::frame);
    EXPECT_GT(y(stack[0]), 0.55f);
    s.run(2.0f);
    EXPECT_NEAR(y(stack[0]), 0.5f, 0.02f);
    EXPECT_EQ(s.world.stats().restingBodies, 1);
    EXPECT_EQ(PhysicsScene::log(*stack[0]).countWith("Floor"), 2); // it left the floor once
}
