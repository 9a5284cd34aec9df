// The solver's short cuts: far sphere-box pairs left untested, frictionless groups solved without
// their friction rows, one solve for every island that touches something and bodies that touch
// nothing moved by their forces alone. Each keeps what the full work would give.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsScene.h"

using namespace platform;

namespace {
// A cube of size 1 scaled to 2 and turned 45° about y: seen from above, a diamond whose corner
// on the z side lies √2 from its centre.
GameObject& diamond(PhysicsScene& s) {
    GameObject& box = s.wall("Box", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    box.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    box.transform().setEulerAngles({0.0f, 45.0f, 0.0f});
    return box;
}

float speed(const GameObject& o) { return glm::length(o.getComponent<Rigidbody>()->velocity()); }
} // namespace

// A ball passing the diamond's corner: its gap there is the line's offset minus √2 minus its
// radius. Out of reach, the pair is not even tested; a clip of 0.03 begins once and rebounds
// without losing speed; 0.04 clear begins nothing.
TEST(PhysicsSolver, ABallPassingATurnedScaledBoxBeginsExactlyWhenItClipsIt) {
    const struct {
        float offset;
        int begins;
    } cases[] = {{std::sqrt(2.0f) + 0.47f, 1}, {std::sqrt(2.0f) + 0.54f, 0}, {std::sqrt(2.0f) + 1.5f, 0}};
    for (const auto& c : cases) {
        PhysicsScene s;
        GameObject& box = diamond(s);
        GameObject& ball = s.ball("Ball", {-6.0f, 0.5f, c.offset}, {10.0f, 0.0f, 0.0f});
        s.run(1.2f);
        EXPECT_EQ(PhysicsScene::log(ball).countWith("Box"), c.begins) << c.offset;
        EXPECT_EQ(PhysicsScene::log(box).countWith("Ball"), c.begins) << c.offset;
        EXPECT_NEAR(speed(ball), 10.0f, 1e-3f) << c.offset;
        if (c.begins > 0) {
            EXPECT_GT(ball.getComponent<Rigidbody>()->velocity().z, 0.0f) << "turned off the corner";
        }
    }
}

// A box sliding on the floor with friction stops, solved in the same step as a frictionless ball
// rebounding between two walls, which keeps its speed exactly.
TEST(PhysicsSolver, FrictionStillStopsASlidingBoxBesideFrictionlessBalls) {
    PhysicsScene s;
    s.wall("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    s.wall("West", {-5.5f, 0.5f, 8.0f}, {1.0f, 2.0f, 4.0f});
    s.wall("East", {5.5f, 0.5f, 8.0f}, {1.0f, 2.0f, 4.0f});
    GameObject& ball = s.ball("Ball", {0.0f, 0.5f, 8.0f}, {10.0f, 0.0f, 0.0f});
    GameObject& box = s.engine.instantiate("Box", [](GameObject& o) {
        o.addComponent<BoxCollider>()->setSize({1.0f, 1.0f, 1.0f});
        o.addComponent<Rigidbody>();
    }, nullptr, glm::vec3(0.0f, 0.5f, -8.0f));
    box.getComponent<Rigidbody>()->setVelocity({3.0f, 0.0f, 0.0f});
    s.run(3.0f);
    EXPECT_LT(speed(box), 0.05f);
    // Friction 0.6 stops 3 m/s within 3² / (2 · 0.6 · 9.81) = 0.76.
    EXPECT_GT(box.transform().position().x, 0.3f);
    EXPECT_LT(box.transform().position().x, 1.0f);
    EXPECT_GE(PhysicsScene::log(ball).countWith("East"), 2);
    EXPECT_NEAR(speed(ball), 10.0f, 1e-4f);
}

// A body alone in the air takes gravity as the solver would give it; a free box that came to rest
// falls asleep with its island, and a ball that hits it wakes it.
TEST(PhysicsSolver, BodiesThatTouchNothingFallAndSleepAndWakeAsBefore) {
    PhysicsScene s;
    s.wall("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    GameObject& box = s.engine.instantiate("Box", [](GameObject& o) {
        o.addComponent<BoxCollider>()->setSize({1.0f, 1.0f, 1.0f}); // no gyroscopic term: moved without the solver
        o.addComponent<Rigidbody>();
        o.addComponent<ContactLog>();
    }, nullptr, glm::vec3(0.0f, 10.5f, 0.0f));
    s.run(0.5f);
    EXPECT_NEAR(box.getComponent<Rigidbody>()->velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_NEAR(box.transform().position().y, 10.5f - 0.5f * 9.81f * 0.25f, 0.1f);
    s.run(5.0f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box.getComponent<Rigidbody>()->isSleeping());
    const float x = box.transform().position().x;
    GameObject& ball = s.ball("Ball", {-6.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
    s.run(1.0f);
    EXPECT_EQ(PhysicsScene::log(ball).countWith("Box"), 1);
    EXPECT_FALSE(box.getComponent<Rigidbody>()->isSleeping());
    EXPECT_GT(box.transform().position().x, x + 0.1f);
}

namespace {
GameObject& freeBox(PhysicsScene& s, const std::string& name, glm::vec3 at, bool kinematic = false) {
    return s.engine.instantiate(name, [&](GameObject& o) {
        o.addComponent<BoxCollider>()->setSize({1.0f, 1.0f, 1.0f});
        o.addComponent<Rigidbody>()->setKinematic(kinematic);
        o.addComponent<ContactLog>();
    }, nullptr, at);
}

bool sleeping(const GameObject& o) { return o.getComponent<Rigidbody>()->isSleeping(); }
} // namespace

// Islands join bodies whose bounds pair, touching or not: a box that stands still beside one that
// moves stays awake with it, and both fall asleep together; a box elsewhere sleeps on.
TEST(PhysicsSolver, AnIslandSleepsOnlyWhenAllItsBodiesAreStill) {
    PhysicsScene s;
    s.wall("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    GameObject& moved = freeBox(s, "Moved", {0.0f, 0.5f, 0.0f});
    GameObject& beside = freeBox(s, "Beside", {0.0f, 0.5f, 1.2f}); // 0.2 apart, within the margins
    GameObject& far = freeBox(s, "Far", {0.0f, 0.5f, -10.0f});
    s.run(3.0f);
    ASSERT_TRUE(sleeping(moved) && sleeping(beside) && sleeping(far));
    moved.getComponent<Rigidbody>()->wakeUp(); // awake for two seconds of stillness
    s.run(1.0f);
    EXPECT_FALSE(sleeping(moved));
    EXPECT_FALSE(sleeping(beside));
    EXPECT_TRUE(sleeping(far));
    EXPECT_EQ(PhysicsScene::log(beside).countWith("Moved"), 0);
    s.run(2.0f);
    EXPECT_TRUE(sleeping(moved));
    EXPECT_TRUE(sleeping(beside));
}

// A kinematic body wakes what it has contact with, and only that: no island forms through it.
TEST(PhysicsSolver, AKinematicBodyKeepsWhatItMeetsAwake) {
    PhysicsScene s;
    s.wall("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    GameObject& met = freeBox(s, "Met", {0.0f, 0.5f, 0.0f});
    GameObject& beyond = freeBox(s, "Beyond", {2.2f, 0.5f, 0.0f}); // beside the kinematic one, 0.2 apart
    s.run(3.0f);
    ASSERT_TRUE(sleeping(met) && sleeping(beyond));
    GameObject& pusher = freeBox(s, "Pusher", {1.0f, 0.5f, 0.0f}, true);
    s.run(3.0f);
    EXPECT_FALSE(sleeping(met));
    EXPECT_TRUE(sleeping(beyond));
    s.engine.destroy(pusher, 0.0f);
    s.run(3.0f);
    EXPECT_TRUE(sleeping(met));
}
