/*
 * Checks how a ball's flight is started, kept and corrected, by running whole frames in a
 * BallField and comparing velocity, position and rotation around them. The limit cases place a
 * resting ball on either side of a distance of 30, and the other tests cover a moving ball that is
 * put back, a ball too slow to fly, and the launch of new and reused balls. Most of them run a few
 * frames first, because a new ball's start launches it again in its first frame.
 */
#include <gtest/gtest.h>

#include "BallField.h"
#include "platform/physics/Rigidbody.h"
#include "playfield/FaceDirection.h"

using namespace platform;

namespace {
// Needs a moving ball: normalizing a zero velocity gives no usable direction, and comparisons with
// it would fail.
glm::vec3 flightDirection(GameObject& ball) { return glm::normalize(ball.getComponent<Rigidbody>()->velocity()); }

struct LimitCase {
    glm::vec3 at;
    bool movedToOrigin;
};

class BallLimitsTest : public ::testing::TestWithParam<LimitCase> {};
} // namespace

// A resting ball (its speed rule keeps it at rest) is put where the case says, then one frame runs.
TEST_P(BallLimitsTest, OnlyABallBeyondThirtyIsMovedToTheOriginInTheSameFrame) {
    BallField field;
    GameObject& ball = field.spawn();
    // The ball's start must be over before the velocity is zeroed, or its launch would set the
    // ball moving again and the position check would fail.
    field.run(2);
    ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    ball.transform().setPosition(GetParam().at);
    field.run(1);
    // A moved ball lands on the origin itself, so its height drops from 0.6 to 0 as well; one that
    // is not moved keeps all three coordinates.
    const glm::vec3 expected = GetParam().movedToOrigin ? glm::vec3(0.0f) : GetParam().at;
    EXPECT_NEAR(glm::length(ball.transform().position() - expected), 0.0f, 1e-4f);
}

// Each pair straddles the limit on one side of x or z: at exactly 30 the ball stays, at 30.01 it
// is moved.
INSTANTIATE_TEST_SUITE_P(BallEdges, BallLimitsTest,
                         ::testing::Values(LimitCase{{30.0f, 0.6f, 0.0f}, false}, LimitCase{{30.01f, 0.6f, 0.0f}, true},
                                           LimitCase{{-30.0f, 0.6f, 0.0f}, false}, LimitCase{{-30.01f, 0.6f, 0.0f}, true},
                                           LimitCase{{0.0f, 0.6f, 30.0f}, false}, LimitCase{{0.0f, 0.6f, 30.01f}, true},
                                           LimitCase{{0.0f, 0.6f, -30.0f}, false}, LimitCase{{0.0f, 0.6f, -30.01f}, true}));

TEST(BallBounce, AMovingBallPutBackAtTheOriginKeepsItsDirectionAndSpeed) {
    BallField field;
    GameObject& ball = field.spawn();
    field.run(2);
    const glm::vec3 before = ball.getComponent<Rigidbody>()->velocity();
    ball.transform().setPosition({40.0f, 0.6f, 0.0f});
    field.run(1);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(ball.getComponent<Rigidbody>()->velocity() - before), 0.0f, 1e-4f);
}

TEST(BallBounce, ABallBelowTheStoppedSpeedStaysAtRest) {
    BallField field;
    GameObject& ball = field.spawn();
    field.run(2);
    auto* rb = ball.getComponent<Rigidbody>();
    // The speed is tiny but not zero, so the exact zero expected below shows that the ball was
    // stopped, not merely that it drifted too little to notice.
    rb->setVelocity({0.00001f, 0.0f, 0.0f});
    const glm::vec3 at = ball.transform().position();
    field.run(30);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(ball.transform().position() - at), 0.0f, 1e-4f);
}

TEST(BallBounce, ANewBallIsLaunchedTwiceAndFliesTheSecondDirectionAPooledOneOnce) {
    BallField field;
    GameObject& ball = field.spawn(); // launched by the spawner
    const glm::quat first = ball.transform().rotation();
    EXPECT_NEAR(glm::length(flightDirection(ball) - first * glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    field.run(1); // its start, in its first frame, launches it again
    const glm::quat second = ball.transform().rotation();
    // The two launches must differ visibly, otherwise the checks below could not tell which
    // direction the ball flies.
    EXPECT_GT(glm::length(second * glm::vec3(0, 0, 1) - first * glm::vec3(0, 0, 1)), 1e-3f);
    field.run(5);
    EXPECT_EQ(ball.transform().rotation(), second);
    EXPECT_NEAR(glm::length(flightDirection(ball) - second * glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(ball.getComponent<Rigidbody>()->velocity()), field.upgrades->ballSpeed, 1e-4f);

    field.spawner->despawnAllBalls();
    GameObject& again = field.spawn();
    // Getting the same object back proves the pool reused it. Its start has already run, so the
    // direction given at this spawn has to survive the next frames.
    EXPECT_EQ(&again, &ball);
    const glm::quat reused = again.transform().rotation();
    field.run(5);
    EXPECT_EQ(again.transform().rotation(), reused);
    EXPECT_NEAR(glm::length(flightDirection(again) - reused * glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST(BallBounce, TheVisualLooksAlongTheFlight) {
    BallField field;
    GameObject& ball = field.spawn();
    field.run(3);
    Transform* visual = ball.transform().find("Visual");
    ASSERT_NE(visual, nullptr);
    EXPECT_NEAR(glm::length(visual->forward() - flightDirection(ball)), 0.0f, 1e-4f);
}
