/*
 * Checks that a camera's conversions between world, screen and rays agree with each other and with
 * the camera's transform. The fixture sets a screen size, then places and wakes one camera in a
 * scene. Each test runs twice, once in perspective and once orthographic, with the test parameter
 * choosing the projection.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class RenderCameraTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The centre that the axis test expects, (270, 480), is half of this size, so change them
        // together.
        Screen::setResolution(540, 960);
        GameObject& o = engine.activeScene().createObject("Camera");
        camera = o.addComponent<Camera>();
        camera->orthographic = GetParam();
        // somewhere off the origin and turned, so that no axis lines up by accident
        o.transform().setPosition({3.0f, 7.0f, -12.0f});
        o.transform().setRotation(Rotation::euler({25.0f, -20.0f, 5.0f}));
        // Woken last, once the projection and the placement are set.
        engine.wake(o);
    }
    Engine engine{1};
    Camera* camera = nullptr;
};

TEST_P(RenderCameraTest, WorldPointsRoundTripThroughTheScreen) {
    const glm::vec3 points[] = {{0, 0, 0}, {2.5f, 1.0f, 4.0f}, {-6.0f, 3.0f, 10.0f}, {1.0f, -2.0f, -3.0f}};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = camera->worldToScreenPoint(p);
        // Undoes the camera's placement by hand, so z is the depth along its forward axis and not
        // the straight-line distance to the point.
        const glm::vec3 view = glm::inverse(camera->transform().rotation()) * (p - camera->transform().position());
        EXPECT_NEAR(s.z, view.z, 1e-3f) << "a screen point's z is its distance in front of the camera";
        expectNear(camera->screenToWorldPoint(s), p, 2e-3f, "screen to world undoes world to screen");
    }
}

TEST_P(RenderCameraTest, ScreenRaysPassThroughWhatTheScreenPointShows) {
    const glm::vec3 p{-1.5f, 2.0f, 6.0f};
    const glm::vec3 s = camera->worldToScreenPoint(p);
    const Ray ray = camera->screenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // As the direction has length one, this is how far along the ray the point nearest to `p`
    // lies. That point equals `p` only if the ray really passes through it.
    const float along = glm::dot(p - ray.origin, ray.direction);
    expectNear(ray.getPoint(along), p, 2e-3f, "the ray meets the point");
    if (camera->orthographic) expectNear(ray.direction, camera->transform().forward(), 1e-5f, "parallel rays");
}

TEST_P(RenderCameraTest, ScreenAxesFollowTheCameraAxes) {
    const Transform& t = camera->transform();
    // A point straight ahead must land in the middle of the screen at whatever depth, in either
    // projection.
    const glm::vec3 ahead = t.position() + t.forward() * 10.0f;
    const glm::vec3 centre = camera->worldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    // left-handed: right of the camera is right on screen, above is up (origin bottom-left)
    EXPECT_GT(camera->worldToScreenPoint(ahead + t.right()).x, 270.0f);
    EXPECT_GT(camera->worldToScreenPoint(ahead + t.up()).y, 480.0f);
}

// The names replace the parameter's index in the test names, so a failure says which projection
// broke.
INSTANTIATE_TEST_SUITE_P(Render, RenderCameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

} // namespace
