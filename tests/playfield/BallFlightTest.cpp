#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "BallField.h"
#include "platform/core/Clock.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {
// Watches a flying ball after the physics and before its speed is imposed again: its speed, its
// height, that it stays inside the walls, and that every wall it is told it met is a wall it
// rebounded from in that frame (and the other way round).
class FlightProbe : public Component {
public:
    float speed = 0.0f;
    float worstSpeedError = 0.0f;
    float worstHeightError = 0.0f;
    float furthest = 0.0f;
    int mismatches = 0;
    int begins = 0;
    glm::vec3 startPosition{0.0f}, startVelocity{0.0f};
    double startTime = 0.0;

    void onCollisionEnter(const Collision& c) override {
        ++begins;
        metThisFrame[c.gameObject->name()] += 1;
    }

protected:
    void update() override {
        const glm::vec3 v = getComponent<Rigidbody>()->velocity();
        const glm::vec3 p = transform().position();
        if (watching) {
            worstSpeedError = std::max(worstSpeedError, std::abs(glm::length(v) - speed) / speed);
            worstHeightError = std::max(worstHeightError, std::abs(p.y - BallField::spawnHeight));
            furthest = std::max({furthest, std::abs(p.x), std::abs(p.z)});
            std::map<std::string, int> rebounded;
            if (last.x > 0 && v.x < 0) rebounded["East"] = 1;
            if (last.x < 0 && v.x > 0) rebounded["West"] = 1;
            if (last.z > 0 && v.z < 0) rebounded["North"] = 1;
            if (last.z < 0 && v.z > 0) rebounded["South"] = 1;
            mismatches += rebounded == metThisFrame ? 0 : 1;
        }
        metThisFrame.clear();
    }
    void lateUpdate() override { // after BallBounce has imposed the speed
        last = getComponent<Rigidbody>()->velocity();
        if (watching) return;
        watching = true;
        startPosition = transform().position();
        startVelocity = last;
        startTime = Time::time();
    }

private:
    bool watching = false;
    glm::vec3 last{0.0f};
    std::map<std::string, int> metThisFrame;
};

// Rebounds between the two walls of one axis in `seconds`, for a centre that moves in [lo, hi].
int reboundsAlong(float start, float velocity, double seconds, float lo, float hi, float& end, float& fromWall) {
    const double length = hi - lo;
    const double unfolded = (start - lo) + velocity * seconds;
    const double laps = std::floor(unfolded / length);
    const double within = unfolded - laps * length;
    end = static_cast<float>(lo + (static_cast<long long>(laps) % 2 == 0 ? within : length - within));
    fromWall = static_cast<float>(std::min(within, length - within));
    return static_cast<int>(std::abs(laps));
}
} // namespace

TEST(BallFlight, TenMinutesAtTopSpeedKeepSpeedAndHeightInsideTheFieldWithEveryRebound) {
    BallField field;
    field.upgrades->ballSpeed = FakeUpgradeManager::topSpeed();
    GameObject& ball = field.spawn();
    auto* probe = ball.addComponent<FlightProbe>();
    probe->speed = FakeUpgradeManager::topSpeed();
    field.run(60 * 60 * 10);

    EXPECT_LT(probe->worstSpeedError, 1e-4f);
    EXPECT_LT(probe->worstHeightError, 1e-5f);
    // A centre may pass the inner face line by at most one substep's travel before it turns.
    EXPECT_LT(probe->furthest, BallField::half - BallTemplate::radius + field.world.maxTravelPerSubstep());
    EXPECT_EQ(probe->mismatches, 0);

    // The walls are met exactly as often as a ball rebounding without loss would meet them.
    const double seconds = Time::time() - probe->startTime;
    const float lo = -BallField::half + BallTemplate::radius, hi = -lo;
    float endX = 0, endZ = 0, marginX = 0, marginZ = 0;
    const int expected = reboundsAlong(probe->startPosition.x, probe->startVelocity.x, seconds, lo, hi, endX, marginX) +
                         reboundsAlong(probe->startPosition.z, probe->startVelocity.z, seconds, lo, hi, endZ, marginZ);
    ASSERT_GT(std::min(marginX, marginZ), 0.2f) << "the run ends next to a wall: the count would hang on rounding";
    EXPECT_EQ(probe->begins, expected);
    EXPECT_NEAR(ball.transform().position().x, endX, 0.1f);
    EXPECT_NEAR(ball.transform().position().z, endZ, 0.1f);
}
