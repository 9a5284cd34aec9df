/*
 * Checks how an orbit rig turns around a focus point: clamping of yaw and pitch, smoothing over
 * time, and drag input. Move changes the aim at once, and engine ticks then bring the rig's
 * transform towards that aim. The fixture builds a new engine, focus point and rig for each test,
 * while Input and Screen are static and therefore have to be set again in SetUp.
 */
#include <gtest/gtest.h>

#include "camera/CameraController.h"
#include "camera/OrbitCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// Angle of the turn between two rotations, 2·acos(dot): a dot of 0.7071 gives 90 degrees. The
// absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps a
// rounding excess from making acos return NaN.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Screen::setResolution(540, 960);
        GameObject& point = engine.activeScene().createObject("Focus");
        point.transform().setPosition({2, 1, 3});
        focus = point.addComponent<FocusPoint>();
        GameObject& cam = engine.activeScene().createObject("Camera");
        rig = cam.addComponent<OrbitCamera>();
        rig->_target = focus;
        engine.wake(point);
        engine.wake(cam);
    }
    void TearDown() override { Input::reset(); }
    float distance() const { return glm::distance(rig->transform().position(), focus->transform().position()); }

    Engine engine{1};
    FocusPoint* focus = nullptr;
    OrbitCamera* rig = nullptr;
};

TEST_F(OrbitCameraTest, YawStopsAtItsLimitAndMovesFreelyBack) {
    rig->Move(30, 0);
    EXPECT_NEAR(rig->Yaw(), 30.0f, 1e-3f) << "inside the limits a move is kept as it is";
    // Angles are reported in the range from 0 to 360, so a pitch of -20 reads 340.
    rig->Move(10, -20);
    EXPECT_NEAR(rig->Yaw(), 40.0f, 1e-3f);
    EXPECT_NEAR(rig->Pitch(), 340.0f, 1e-3f);
    // Ten moves ask for 250 degrees more, yet the yaw holds at 45. The excess is not stored, so
    // the following -30 gives 15 at once.
    for (int i = 0; i < 10; ++i) rig->Move(25, 0); // dragging far to one side
    EXPECT_NEAR(rig->Yaw(), 45.0f, 1e-2f);
    rig->Move(-30, 0);
    EXPECT_NEAR(rig->Yaw(), 15.0f, 1e-2f) << "back from the limit without a stop";
    // 15 - 100 = -85 is held at -45, which reads 315.
    rig->Move(-100, 0);
    EXPECT_NEAR(rig->Yaw(), 315.0f, 1e-2f) << "the other side stops at the limit too";
}

TEST_F(OrbitCameraTest, LimitsAreAroundTheFocusPointsOwnHeadingAndTilt) {
    focus->transform().setRotation(Rotation::euler({10, 90, 0}));
    focus->_pitchLimit = 20;
    // Yaw 200 lies 110 past the heading of 90 and is held at 90 + 45 = 135; pitch 60 lies 50 past
    // the tilt of 10 and is held at 10 + 20 = 30.
    rig->Move(200, 60);
    EXPECT_NEAR(rig->Yaw(), 135.0f, 1e-2f);
    EXPECT_NEAR(rig->Pitch(), 30.0f, 1e-2f);
}

TEST_F(OrbitCameraTest, ALongSmoothedFrameTakesTheAimAtOnce) {
    rig->Move(40, 25);
    engine.tick(0.5f); // damping 2 × 0.5 s: the whole way
    EXPECT_LT(degreesBetween(rig->transform().rotation(), rig->_yaw * rig->_pitch), 0.01f);
    EXPECT_NEAR(distance(), 5.0f, 1e-4f);
}

TEST_F(OrbitCameraTest, TheDistanceHoldsWhileTheRotationCatchesUp) {
    engine.tick(1.0f / 60.0f);
    rig->Move(45, 40);
    const glm::quat aim = rig->_yaw * rig->_pitch;
    float previous = degreesBetween(rig->transform().rotation(), aim);
    // With damping 2 a frame of 1/60 s covers about 1/30 of the way, so 20 frames cannot finish
    // the turn and the gap must shrink in each of them.
    for (int i = 0; i < 20; ++i) {
        engine.tick(1.0f / 60.0f);
        const float left = degreesBetween(rig->transform().rotation(), aim);
        EXPECT_LT(left, previous);
        EXPECT_GT(left, 0.5f) << "still catching up";
        previous = left;
        EXPECT_NEAR(distance(), 5.0f, 1e-4f);
        const glm::vec3 towardsFocus = glm::normalize(focus->transform().position() - rig->transform().position());
        EXPECT_GT(glm::dot(towardsFocus, rig->transform().forward()), 0.9999f) << "looking at the point";
    }
}

TEST_F(OrbitCameraTest, ADragTurnsByTheScreenHeightAndIgnoresTheJumpOfANewTouch) {
    GameObject& o = engine.activeScene().createObject("Controller");
    auto* controller = o.addComponent<CameraController>();
    controller->_cam = rig;
    engine.wake(o);
    Input::hover({100, 100});
    engine.tick(1.0f / 60.0f);
    // The jump from (100, 100) is 300 px to the right; counted as a drag it would push the yaw to
    // its limit.
    Input::pointerDown(1, {400, 700}); // a finger lands far from the last pointer position
    engine.tick(1.0f / 60.0f);
    EXPECT_NEAR(rig->Yaw(), 0.0f, 1e-3f);
    // 24 / 960 of the height times 360 degrees gives 9. Screen y grows upwards, so the drop from
    // 700 to 676 has to raise the pitch.
    Input::pointerMove(1, {424, 676}); // 24 px right and down on a 960 px high screen: 9 degrees
    engine.tick(1.0f / 60.0f);
    EXPECT_NEAR(rig->Yaw(), 9.0f, 1e-2f);
    EXPECT_NEAR(rig->Pitch(), 9.0f, 1e-2f) << "dragging down tilts the camera down";
    Input::pointerUp(1, {424, 676});
    engine.tick(1.0f / 60.0f);
    Input::hover({500, 900}); // moving without a press turns nothing
    engine.tick(1.0f / 60.0f);
    EXPECT_NEAR(rig->Yaw(), 9.0f, 1e-2f);
}

} // namespace
