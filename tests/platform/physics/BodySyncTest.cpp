#include <gtest/gtest.h>

#include "platform/physics/PhysicsScene.h"

using namespace platform;

// What code does to an object is what the next step and every query in the same frame see.
TEST(PhysicsBodySync, ATeleportIsSeenByAQueryInTheSameFrame) {
    PhysicsScene s;
    GameObject& box = s.wall("Box", {3.0f, 0.0f, 0.0f}, {1, 1, 1});
    s.run(0.1f);
    box.transform().setPosition({0.0f, 0.0f, 3.0f});
    RaycastHit hit;
    ASSERT_TRUE(s.world.raycast({{0, 0, 0}, {0, 0, 1}}, 10.0f, hit));
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-4f);
    EXPECT_FALSE(s.world.raycast({{0, 0, 0}, {1, 0, 0}}, 10.0f, hit));
}

TEST(PhysicsBodySync, AScaledBallCollidesWithItsNewSize) {
    PhysicsScene s;
    s.wall("Wall", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
    GameObject& small = s.ball("Small", {0.0f, 0.5f, -1.0f}, {10.0f, 0.0f, 0.0f});
    GameObject& large = s.ball("Large", {0.0f, 0.5f, 1.0f}, {10.0f, 0.0f, 0.0f});
    s.run(0.1f);
    large.transform().setLocalScale(glm::vec3(2.0f)); // radius 1: it meets the wall 0.5 earlier
    s.run(0.32f);                                      // centres at x = 4.2, where only the large one has met it
    EXPECT_GT(small.getComponent<Rigidbody>()->velocity().x, 0.0f);
    EXPECT_LT(large.getComponent<Rigidbody>()->velocity().x, 0.0f);
}

TEST(PhysicsBodySync, ADeactivatedWallLetsBallsThroughUntilItIsBack) {
    PhysicsScene s;
    GameObject& wall = s.wall("Wall", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
    GameObject& ball = s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
    wall.setActive(false);
    s.run(1.0f);
    EXPECT_GT(ball.transform().position().x, 9.0f);
    ball.transform().setPosition({0.0f, 0.5f, 0.0f});
    wall.setActive(true);
    s.run(1.0f);
    EXPECT_LT(ball.transform().position().x, 0.0f);
    EXPECT_EQ(PhysicsScene::log(ball).countWith("Wall"), 1);
}

TEST(PhysicsBodySync, TheLayerMatrixDecidesWhichObjectsMeet) {
    PhysicsScene s;
    s.world.setLayerCollision(7, 8, false);
    s.wall("Ghost", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f}).setLayer(8);
    GameObject& ball = s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
    ball.setLayer(7);
    s.run(1.0f);
    EXPECT_GT(ball.transform().position().x, 9.0f);
    EXPECT_TRUE(PhysicsScene::log(ball).entries.empty());
    EXPECT_FALSE(s.world.layersCollide(8, 7));
    EXPECT_TRUE(s.world.layersCollide(7, 13));
}

// Changes made after the bodies were built: a still wall that grows is met at its new size, and a
// wall moved to a layer the ball does not meet lets it through.
TEST(PhysicsBodySync, ALaterScaleOrLayerOfAStillWallTakesEffect) {
    for (const bool grow : {true, false}) {
        SCOPED_TRACE(grow ? "scale" : "layer");
        PhysicsScene s;
        s.world.setLayerCollision(7, 8, false);
        GameObject& wall = s.wall("Wall", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
        GameObject& ball = s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
        ball.setLayer(7);
        s.run(0.1f);
        if (grow) {
            wall.transform().setLocalScale({3.0f, 1.0f, 1.0f}); // its face moves from x = 5 to 4
            s.run(0.3f); // the centre reaches 4.0: past the grown face's 3.5, short of the old 4.5
            EXPECT_LT(ball.getComponent<Rigidbody>()->velocity().x, 0.0f);
        } else {
            wall.setLayer(8);
            s.run(1.0f);
            EXPECT_GT(ball.transform().position().x, 9.0f);
            EXPECT_TRUE(PhysicsScene::log(ball).entries.empty());
        }
    }
}

TEST(PhysicsMaterial, TheLaterRuleOfTheTwoSidesCombines) {
    struct Row {
        PhysicsCombine a, b;
        float expected;
    };
    const Row rows[] = {{PhysicsCombine::Average, PhysicsCombine::Average, 0.6f},
                        {PhysicsCombine::Average, PhysicsCombine::Minimum, 0.2f},
                        {PhysicsCombine::Multiply, PhysicsCombine::Minimum, 0.2f},
                        {PhysicsCombine::Average, PhysicsCombine::Multiply, 0.2f},
                        {PhysicsCombine::Maximum, PhysicsCombine::Multiply, 1.0f}};
    for (const Row& r : rows) {
        PhysicsMaterial ball{1.0f, 0.0f, r.a, r.a};
        PhysicsMaterial wall{0.2f, 0.0f, r.b, r.b};
        EXPECT_FLOAT_EQ(PhysicsMaterial::combinedBounciness(ball, wall), r.expected);
        EXPECT_FLOAT_EQ(PhysicsMaterial::combinedBounciness(wall, ball), r.expected);
    }
}

TEST(PhysicsMaterial, ABallWithTheMaximumRuleKeepsItsSpeedWhereTheAverageLosesIt) {
    PhysicsScene s;
    s.wall("Wall", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 12.0f}); // bounciness 0, friction 0.6
    GameObject& kept = s.ball("Kept", {0.0f, 0.5f, -5.0f}, {8.0f, 0.0f, 6.0f});
    GameObject& lost = s.ball("Lost", {0.0f, 0.5f, -2.0f}, {8.0f, 0.0f, 6.0f});
    lost.getComponent<Collider>()->setMaterial({1.0f, 0.0f, PhysicsCombine::Average, PhysicsCombine::Minimum});
    s.run(1.0f);
    EXPECT_NEAR(kept.getComponent<Rigidbody>()->velocity().x, -8.0f, 1e-4f);
    EXPECT_NEAR(kept.getComponent<Rigidbody>()->velocity().z, 6.0f, 1e-4f);
    EXPECT_NEAR(lost.getComponent<Rigidbody>()->velocity().x, -4.0f, 1e-3f);
}

// A fixed step is cut into as few substeps as keep every body within the travel limit of one:
// whole multiples of the limit take exactly that many.
TEST(PhysicsSubsteps, AsFewAsKeepTheFastestBodyWithinTheLimit) {
    struct Case {
        float speed;
        int substeps;
    };
    for (const Case c : {Case{5.9f, 1}, Case{6.0f, 1}, Case{6.4f, 2}, Case{12.0f, 2}, Case{12.4f, 3}, Case{18.0f, 3}}) {
        PhysicsScene s;
        s.ball("Ball", {0.0f, 0.5f, 0.0f}, {c.speed, 0.0f, 0.0f});
        s.engine.tick(PhysicsScene::frame);
        s.engine.tick(PhysicsScene::frame);
        EXPECT_EQ(s.world.stats().substeps, c.substeps) << "at speed " << c.speed;
    }
}
