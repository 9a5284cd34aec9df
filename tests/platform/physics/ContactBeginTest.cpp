/*
 * Fires balls at walls, posts and each other, and checks that a contact begin reaches each side
 * once, or neither on a near miss. A table row builds its bodies in a fresh PhysicsScene and runs
 * for its own time, then the ContactLog entries are tallied into a map that must equal the row's.
 * The same rows run at three substep lengths, so the outcome may not depend on how finely motion
 * is cut. A separate test reads the details of one begin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/Scene.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PhysicsScene.h"

using namespace platform;

namespace {
using Expected = std::map<std::pair<std::string, std::string>, int>; // (receiver, other) → begins

// An empty begins map demands silence, as one stray begin adds a key and fails the comparison.
// Names must be unique within a row, since the tally tells objects apart by name alone.
struct Layout {
    const char* name;
    std::function<void(PhysicsScene&)> build;
    float seconds;
    Expected begins;
};

// About 7.07 along x and z each, so the corner ball also flies at 10 m/s.
const float kDiagonal = 10.0f / std::sqrt(2.0f);

// A standing cylinder 1 across and 2 high.
void post(PhysicsScene& s, glm::vec3 center) {
    s.engine.instantiate("Post", [](GameObject& o) {
        o.addComponent<CylinderCollider>()->setHeight(2.0f);
        o.addComponent<ContactLog>();
    }, nullptr, center);
}

// Each set-up reports exactly these begins, to both objects, however the steps are cut.
const Layout kLayouts[] = {
    {"HeadOnWall",
     [](PhysicsScene& s) {
         // The near face is at 5.5 - 0.5 = 5, so a ball of radius 0.5 touches with its centre at
         // 4.5, after 0.45 s.
         s.wall("Wall", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
         s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
     },
     1.0f, {{{"Ball", "Wall"}, 1}, {{"Wall", "Ball"}, 1}}},
    {"Corner",
     [](PhysicsScene& s) {
         // Both faces lie 5 away, so the ball meets them at the same moment, after 4.5 / 7.07 =
         // 0.64 s, and each still needs its own begin.
         s.wall("East", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 12.0f});
         s.wall("North", {0.0f, 0.5f, 5.5f}, {12.0f, 2.0f, 1.0f});
         s.ball("Ball", {0.0f, 0.5f, 0.0f}, {kDiagonal, 0.0f, kDiagonal});
     },
     1.2f, {{{"Ball", "East"}, 1}, {{"Ball", "North"}, 1}, {{"East", "Ball"}, 1}, {{"North", "Ball"}, 1}}},
    {"GrazingEdge", // the ball's side overlaps the box's edge by 0.05
     [](PhysicsScene& s) {
         s.wall("Box", {3.0f, 0.5f, 0.95f}, {1.0f, 2.0f, 1.0f});
         s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
     },
     1.0f, {{{"Ball", "Box"}, 1}, {{"Box", "Ball"}, 1}}},
    {"GrazingMiss", // and passes 0.05 clear of it
     [](PhysicsScene& s) {
         s.wall("Box", {3.0f, 0.5f, 1.05f}, {1.0f, 2.0f, 1.0f});
         s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
     },
     1.0f, {}},
    {"ShallowAngle", // 2° off the wall: a slow normal rebound that lingers near the surface
     [](PhysicsScene& s) {
         // The face is at z = -1 and the ball's side at -0.9. Closing at 10 · sin 2° = 0.35 m/s,
         // it touches after about 0.29 s and is only 0.25 clear at the end, so a contact that
         // flickered would show as a second begin.
         s.wall("Wall", {4.0f, 0.5f, -1.5f}, {12.0f, 2.0f, 1.0f});
         const float a = 2.0f * 3.14159265f / 180.0f;
         s.ball("Ball", {0.0f, 0.5f, -0.4f}, {10.0f * std::cos(a), 0.0f, -10.0f * std::sin(a)});
     },
     1.0f, {{{"Ball", "Wall"}, 1}, {{"Wall", "Ball"}, 1}}},
    {"GrazingPost", // a standing cylinder (a bumper), overlapped by 0.05 at its side
     [](PhysicsScene& s) {
         post(s, {3.0f, 0.5f, 0.95f});
         s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
     },
     1.0f, {{{"Ball", "Post"}, 1}, {{"Post", "Ball"}, 1}}},
    {"MissingPost", // and passed 0.05 clear of it
     [](PhysicsScene& s) {
         post(s, {3.0f, 0.5f, 1.05f});
         s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
     },
     1.0f, {}},
    {"TwoBalls",
     [](PhysicsScene& s) {
         // The surfaces start 3 apart and close at 10 m/s, so they meet after 0.3 s.
         s.ball("Left", {-2.0f, 0.5f, 0.0f}, {5.0f, 0.0f, 0.0f});
         s.ball("Right", {2.0f, 0.5f, 0.0f}, {-5.0f, 0.0f, 0.0f});
     },
     1.0f, {{{"Left", "Right"}, 1}, {{"Right", "Left"}, 1}}},
};

Expected observed(PhysicsScene& s) {
    Expected out;
    for (Scene* scene : s.engine.liveScenes())
        for (std::size_t i = 0; i < scene->objectCount(); ++i) {
            GameObject& o = scene->objectAt(i);
            // Objects without a log are passed over, and one that logged nothing adds no key,
            // which is what lets a miss compare equal to an empty map.
            if (auto* log = o.getComponent<ContactLog>())
                for (const auto& e : log->entries) ++out[{o.name(), e.other}];
        }
    return out;
}

// Travel per substep: one substep per step at 10 m/s, the default, and very fine steps.
class PhysicsContactBeginTest : public ::testing::TestWithParam<std::tuple<int, float>> {};
} // namespace

TEST_P(PhysicsContactBeginTest, ReportsExactlyTheBeginsTheGeometryGives) {
    const Layout& layout = kLayouts[std::get<0>(GetParam())];
    PhysicsScene s;
    // A 1/60 s frame at 10 m/s covers 0.167, or 34 pieces of 0.005, so the cap of 64 leaves the
    // finest setting room.
    s.world.setMaxSubsteps(64);
    s.world.setMaxTravelPerSubstep(std::get<1>(GetParam()));
    layout.build(s);
    s.run(layout.seconds);
    EXPECT_EQ(observed(s), layout.begins) << layout.name;
}

INSTANTIATE_TEST_SUITE_P(PhysicsLayouts, PhysicsContactBeginTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLayouts))),
                                            ::testing::Values(1.0f, 0.1f, 0.005f)),
                         [](const auto& info) {
                             // Test names cannot hold a decimal point, so the travel is written in
                             // whole thousandths: 0.005 gives "_travel5mm".
                             const float travel = std::get<1>(info.param);
                             return std::string(kLayouts[std::get<0>(info.param)].name) + "_travel" +
                                    std::to_string(static_cast<int>(travel * 1000)) + "mm";
                         });

TEST(PhysicsContactBegin, CarriesThePointTheNormalAndTheApproachSpeed) {
    PhysicsScene s;
    GameObject& wall = s.wall("Wall", {5.5f, 0.5f, 0.0f}, {1.0f, 2.0f, 4.0f});
    GameObject& ball = s.ball("Ball", {0.0f, 0.5f, 0.0f}, {10.0f, 0.0f, 0.0f});
    s.run(1.0f);
    // Fatal on a mismatch, because the next line indexes the first entry.
    ASSERT_EQ(PhysicsScene::log(ball).entries.size(), 1u);
    const ContactLog::Entry& atBall = PhysicsScene::log(ball).entries[0];
    ASSERT_FALSE(atBall.contacts.empty());
    EXPECT_NEAR(atBall.contacts[0].point.x, 5.0f, 0.2f);
    EXPECT_NEAR(atBall.contacts[0].normal.x, -1.0f, 1e-3f); // away from the wall, towards the ball
    // Velocity is the receiver's minus the other's: 10 - 0 here, and 0 - 10 in the wall's entry
    // below.
    EXPECT_NEAR(atBall.relativeVelocity.x, 10.0f, 1e-3f);
    EXPECT_EQ(atBall.contacts[0].otherCollider, wall.getComponent<Collider>());
    // The rebound returns the whole speed, from the wall's surface.
    EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity().x, -10.0f, 1e-4f);
    // 0.45 s out to 4.5, then 0.55 s back at 10 m/s: 4.5 - 5.5 = -1.
    EXPECT_NEAR(ball.transform().position().x, -1.0f, 0.05f);
    const ContactLog::Entry& atWall = PhysicsScene::log(wall).entries.at(0);
    EXPECT_NEAR(atWall.contacts.at(0).normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(atWall.relativeVelocity.x, -10.0f, 1e-3f);
}
