#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsScene.h"

using namespace platform;

namespace {
// A floor whose top is at y = 0 and a column of pieces standing on it, exactly touching.
class PhysicsRestingTest : public ::testing::Test {
protected:
    void SetUp() override { floor = &s.wall("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}); }

    std::vector<GameObject*> column(int height, float x = 0.0f) {
        std::vector<GameObject*> pieces;
        for (int i = 0; i < height; ++i)
            pieces.push_back(&s.piece("P" + std::to_string(i), {x, 0.5f + static_cast<float>(i), 0.0f}));
        return pieces;
    }
    static float y(const GameObject* o) { return o->transform().position().y; }

    PhysicsScene s;
    GameObject* floor = nullptr;
};
} // namespace

TEST_F(PhysicsRestingTest, AStackComesToRestInPlaceAndCostsNoSimulation) {
    std::vector<GameObject*> stack = column(3);
    s.run(0.2f);
    EXPECT_EQ(s.world.stats().restingBodies, 3);
    EXPECT_EQ(s.world.stats().movingBodies, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(y(stack[i]), 0.5f + i, 0.01f);
        EXPECT_TRUE(stack[i]->getComponent<Rigidbody>()->isSleeping());
    }
}

TEST_F(PhysicsRestingTest, PiecesOnADestroyedPieceFallTheNextStepAndRestAgain) {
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

TEST_F(PhysicsRestingTest, DeactivatingOrMovingASupportLetsItsLoadFall) {
    std::vector<GameObject*> left = column(2, -3.0f);
    std::vector<GameObject*> right = column(2, 3.0f);
    s.run(0.2f);
    left[0]->setActive(false);
    right[0]->transform().setPosition({3.0f, 0.5f, 5.0f}); // slid out from under its load
    s.run(1.5f);
    EXPECT_NEAR(y(left[1]), 0.5f, 0.02f);
    EXPECT_NEAR(y(right[1]), 0.5f, 0.02f);
}

TEST_F(PhysicsRestingTest, ABallRebouncesFromRestingPiecesWithoutWakingThem) {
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

TEST_F(PhysicsRestingTest, CodeThatPushesARestingPieceWakesIt) {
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

// Pairs of resting pieces are kept aside while they rest; a piece woken where it lies still
// touches its neighbours, so neither it nor they begin a contact again, and the stack rests anew.
TEST_F(PhysicsRestingTest, APieceWokenWhereItLiesBeginsNoContactAgain) {
    std::vector<GameObject*> stack = column(3);
    s.run(0.5f);
    auto begins = [&] {
        return std::vector<int>{PhysicsScene::log(*stack[0]).countWith("Floor"), PhysicsScene::log(*stack[1]).countWith("P0"),
                                PhysicsScene::log(*stack[2]).countWith("P1")};
    };
    const std::vector<int> before = begins();
    EXPECT_EQ(before, std::vector<int>({1, 1, 1}));
    for (GameObject* piece : {stack[1], stack[2], stack[1]}) {
        piece->getComponent<Rigidbody>()->addForce({0.0f, -0.01f, 0.0f}, ForceMode::VelocityChange);
        s.run(0.5f);
        EXPECT_EQ(s.world.stats().restingBodies, 3);
    }
    EXPECT_EQ(begins(), before);
}

namespace {
// Breaks its piece at the first ball contact: destroyed a little later, as figure pieces are, or
// switched off at once.
class BreakOnHit : public Component {
public:
    bool switchOff = false;
    void onCollisionEnter(const Collision& c) override {
        if (c.gameObject->layer() != 7) return;
        if (switchOff) {
            gameObject().setActive(false);
        } else {
            Object::destroy(&gameObject(), 0.1f);
        }
    }
};
} // namespace

TEST_F(PhysicsRestingTest, AFigureBrokenByBallsNeverLeavesAPieceHanging) {
    constexpr float cell = 0.5f;
    std::vector<Ref<GameObject>> pieces;
    for (int layer = 0; layer < 2; ++layer)
        for (int x = 0; x < 6; ++x)
            for (int z = 0; z < 6; ++z) {
                GameObject& p = s.piece("Piece", {(x - 2.5f) * cell, (layer + 0.5f) * cell, (z - 2.5f) * cell}, {0.48f, cell, 0.48f});
                p.addComponent<BreakOnHit>()->switchOff = (x + z) % 2 == 0;
                pieces.emplace_back(&p);
            }
    s.wall("East", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 12.0f});
    s.wall("West", {-5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 12.0f});
    s.wall("North", {0.0f, 0.5f, 5.5f}, {12.0f, 2.0f, 1.0f});
    s.wall("South", {0.0f, 0.5f, -5.5f}, {12.0f, 2.0f, 1.0f});
    std::vector<Ref<GameObject>> balls;
    for (int i = 0; i < 6; ++i) {
        const float a = 0.4f + 1.1f * static_cast<float>(i);
        GameObject& ball = s.ball("Ball", {(i % 2 ? 3.5f : -3.5f), 0.25f, -3.0f + static_cast<float>(i)},
                                  {8.0f * std::cos(a), 0.0f, 8.0f * std::sin(a)}, 0.2f);
        ball.setLayer(7);
        balls.emplace_back(&ball);
    }
    s.run(0.1f);
    EXPECT_EQ(s.world.stats().restingBodies, 72);
    s.run(20.0f);
    // The balls go; what the last hits set falling lands.
    for (const Ref<GameObject>& ball : balls) ball->setActive(false);
    s.run(1.0f);
    int broken = 0;
    for (const Ref<GameObject>& p : pieces) {
        if (!p || !p->activeSelf()) {
            ++broken;
            continue;
        }
        // Each piece left lies on the floor or on a piece that is left.
        const glm::vec3 at = p->transform().position();
        bool held = std::abs(at.y - 0.25f) < 0.02f;
        for (const Ref<GameObject>& q : pieces)
            held = held || (q && q->activeSelf() && std::abs(q->transform().position().y - (at.y - cell)) < 0.02f &&
                            std::abs(q->transform().position().x - at.x) < 1e-3f && std::abs(q->transform().position().z - at.z) < 1e-3f);
        EXPECT_TRUE(held) << "a piece hangs at " << at.x << ", " << at.y << ", " << at.z;
    }
    EXPECT_GT(broken, 10);
    EXPECT_EQ(s.world.stats().movingBodies, 0) << "every piece left is held at rest";
}

// Figure pieces in a block sixteen layers tall, as a tall template builds them (0.5 apart,
// colliders narrower than their cells), come to rest within two seconds.
TEST_F(PhysicsRestingTest, ATallBlockComesToRestWithinTwoSeconds) {
    constexpr int side = 6, layers = 16;
    constexpr float cell = 0.5f;
    for (int layer = 0; layer < layers; ++layer)
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z)
                s.piece("Piece", {(x - side / 2 + 0.5f) * cell, (layer + 0.5f) * cell, (z - side / 2 + 0.5f) * cell}, {0.48f, cell, 0.48f});
    s.run(2.0f);
    EXPECT_EQ(s.world.stats().restingBodies, side * side * layers);
    EXPECT_EQ(s.world.stats().movingBodies, 0);
}

// A figure built in place: each piece declared at rest on the one below from its first step; a
// piece declared on one that is not held itself (over a gap, on a moving body) settles as usual.
TEST_F(PhysicsRestingTest, PiecesStartedAtRestAreHeldFromTheFirstStepAndFallWhenASupportGoes) {
    std::vector<GameObject*> stack = column(3);
    GameObject& floating = s.piece("Floating", {3.0f, 1.5f, 0.0f});
    GameObject& onFloating = s.piece("OnFloating", {3.0f, 2.5f, 0.0f});
    stack[0]->getComponent<Rigidbody>()->startResting({floor});
    for (int i = 1; i < 3; ++i) stack[i]->getComponent<Rigidbody>()->startResting({stack[i - 1]});
    onFloating.getComponent<Rigidbody>()->startResting({&floating});
    s.engine.tick(PhysicsScene::frame);
    EXPECT_EQ(s.world.stats().restingBodies, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stack[i]->getComponent<Rigidbody>()->isSleeping());
        EXPECT_EQ(y(stack[i]), 0.5f + static_cast<float>(i)); // exactly where it was built
    }
    EXPECT_FALSE(onFloating.getComponent<Rigidbody>()->isSleeping());

    s.run(1.5f); // the two over the gap land and rest
    EXPECT_NEAR(y(&floating), 0.5f, 0.02f);
    EXPECT_NEAR(y(&onFloating), 1.5f, 0.02f);
    Object::destroy(stack[0]);
    s.run(1.5f);
    EXPECT_NEAR(y(stack[1]), 0.5f, 0.02f);
    EXPECT_NEAR(y(stack[2]), 1.5f, 0.02f);
    EXPECT_EQ(s.world.stats().restingBodies, 4);
    EXPECT_EQ(s.world.stats().movingBodies, 0);
}
