/*
 * Checks how cameras adapt to screen shapes: moving along their own axes by an aspect difference,
 * widening the vertical field of view, and fitting a set of points into a part of the screen. A
 * test sets the static Screen resolution, builds a camera with a fitting component, wakes it and
 * runs a frame, then compares the camera with a value worked out separately or projects the points
 * back through it. Some tests change the resolution afterwards to see whether the fit is done
 * again.
 */
#include <gtest/gtest.h>

#include <array>

#include "camera/CameraAspectRatioScaler.h"
#include "camera/CameraAutoSize.h"
#include "camera/CameraBoundsFit.h"
#include "camera/ViewFit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class ScreenFitTest : public ::testing::Test {
protected:
    // The resolution is static and outlives the fixture, so it is put back for whichever test runs
    // next.
    void TearDown() override { Screen::setResolution(540, 960); }
    // Returns the camera placed but not woken, so that a test can add and configure its fitting
    // component before calling wake. The tilted rotation keeps the camera's own axes apart from
    // the world's, so a move along the wrong axes shows up.
    GameObject& cameraObject() {
        GameObject& o = engine.activeScene().createObject("Camera");
        o.transform().setPositionAndRotation(origin, Rotation::euler({30, 20, 0}));
        o.addComponent<Camera>();
        return o;
    }
    Engine engine{1};
    const glm::vec3 origin{1, 10, -4};
};

TEST_F(ScreenFitTest, TheAspectScalerMovesByTheAspectDifference) {
    // The factor k is 1 - reference aspect / screen aspect. For 1080x2400 that is 1 - 0.5625 /
    // 0.45 = -0.25, the same shape gives 0 whatever its size, and a square gives 0.4375.
    struct Case {
        glm::vec2 reference;
        glm::ivec2 screen;
        float k;
    };
    for (const Case& c : {Case{{1080, 1920}, {1080, 2400}, -0.25f}, Case{{1080, 1920}, {540, 960}, 0.0f},
                          Case{{1080, 1920}, {1080, 1080}, 1.0f - 0.5625f}}) {
        Screen::setResolution(c.screen.x, c.screen.y);
        GameObject& o = cameraObject();
        GameObject& marker = engine.activeScene().createObject("Stored");
        auto* scaler = o.addComponent<CameraAspectRatioScaler>();
        scaler->ReferenceResolution = c.reference;
        scaler->ZoomFactor = {2, 3, 8};
        scaler->storePos = &marker.transform();
        engine.wake(o);
        engine.tick(1.0f / 60.0f);
        const Transform& t = o.transform();
        // ZoomFactor is read as right, up and forward in x, y and z. With k = -0.25 the camera
        // goes 2 back, 0.5 left and 0.75 down.
        const glm::vec3 expected = origin + (t.forward() * 8.0f + t.right() * 2.0f + t.up() * 3.0f) * c.k;
        expectNear(t.position(), expected, "moved along the camera's own axes");
        expectNear(marker.transform().position(), expected, "the marker receives the fitted place");
        // Compared exactly, because the origin must be the place from before the move and not the
        // fitted one.
        EXPECT_EQ(scaler->OriginPosition, origin);
        engine.destroy(o, 0.0f);
        engine.destroy(marker, 0.0f);
        engine.tick(1.0f / 60.0f);
    }
}

TEST_F(ScreenFitTest, TheAspectScalerWithoutAReferenceLeavesEverythingAlone) {
    // One round has a zero width and the other a zero height, since neither gives a usable aspect
    // and the second would divide by zero.
    for (glm::vec2 reference : {glm::vec2(0, 1920), glm::vec2(1080, 0)}) {
        Screen::setResolution(1080, 2400);
        GameObject& o = cameraObject();
        GameObject& marker = engine.activeScene().createObject("Stored");
        marker.transform().setPosition({7, 7, 7});
        auto* scaler = o.addComponent<CameraAspectRatioScaler>();
        scaler->ReferenceResolution = reference;
        scaler->storePos = &marker.transform();
        // With testing on, the second tick also covers the repeated fit, which must skip a missing
        // reference just as the first fit does.
        scaler->testing = true;
        engine.wake(o);
        engine.tick(1.0f / 60.0f);
        engine.tick(1.0f / 60.0f);
        expectNear(o.transform().position(), origin, "camera unmoved");
        expectNear(marker.transform().position(), {7, 7, 7}, "marker untouched");
        engine.destroy(o, 0.0f);
        engine.destroy(marker, 0.0f);
        engine.tick(1.0f / 60.0f);
    }
}

TEST_F(ScreenFitTest, TheAspectScalerFollowsATurnedScreenOnlyWhileTesting) {
    // Both rounds begin at the reference shape, where the factor is 0 and the camera stays put, so
    // a later move can only come from the turned screen.
    for (bool testing : {false, true}) {
        Screen::setResolution(1080, 1920);
        GameObject& o = cameraObject();
        auto* scaler = o.addComponent<CameraAspectRatioScaler>();
        scaler->ReferenceResolution = {1080, 1920};
        scaler->ZoomFactor = {0, 0, 10};
        scaler->testing = testing;
        engine.wake(o);
        engine.tick(1.0f / 60.0f);
        expectNear(o.transform().position(), origin, "the reference shape stays at the origin");
        Screen::setResolution(1920, 1080); // the phone turned
        engine.tick(1.0f / 60.0f);
        // The new fit starts from the stored origin and not from the current place, so repeated
        // fits do not add up. Here the factor is 1 - 0.5625 / 1.7778 = 0.684, about 6.84 units
        // forward.
        const glm::vec3 refit = origin + o.transform().forward() * (10.0f * (1.0f - 0.5625f / (1920.0f / 1080.0f)));
        expectNear(o.transform().position(), testing ? refit : origin, testing ? "re-fitted" : "kept");
        engine.destroy(o, 0.0f);
        engine.tick(1.0f / 60.0f);
    }
}

TEST_F(ScreenFitTest, AutoSizeKeepsTheHorizontalFieldOfView) {
    EXPECT_NEAR(CameraAutoSize::verticalFieldOfView(90, 1000, 1000), 90.0f, 1e-3f);
    // The vertical angle is 2·atan(tan(horizontal / 2) · height / width). With 90 degrees on
    // 1080x1920 that is 2·atan(1.7778) = 121.28, and on a square screen the angle stays 90.
    EXPECT_NEAR(CameraAutoSize::verticalFieldOfView(90, 1080, 1920), 121.28f, 0.01f);
    EXPECT_NEAR(CameraAutoSize::verticalFieldOfView(90, 1080, 2400), 131.54f, 0.01f);

    Screen::setResolution(1080, 1920);
    GameObject& o = cameraObject();
    auto* fit = o.addComponent<CameraAutoSize>();
    fit->isTesting = true;
    engine.wake(o);
    engine.tick(1.0f / 60.0f);
    EXPECT_NEAR(o.getComponent<Camera>()->fieldOfView, 121.28f, 0.01f);
    Screen::setResolution(1080, 2400);
    engine.tick(1.0f / 60.0f);
    EXPECT_NEAR(o.getComponent<Camera>()->fieldOfView, 131.54f, 0.01f) << "follows a resized window";
}

// The eight corners of a box, as a play field's bounds.
std::array<glm::vec3, 8> corners(glm::vec3 centre, glm::vec3 half) {
    std::array<glm::vec3, 8> out;
    // The three low bits of i choose the sign for x, y and z. For example i = 5, binary 101, gives
    // +x, -y, +z, so the eight values yield eight different corners.
    for (int i = 0; i < 8; ++i)
        out[i] = centre + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    return out;
}

TEST_F(ScreenFitTest, TheFitShowsEveryPointInsideTheFreeAreaAndTouchesItsEdge) {
    const auto box = corners({0, 0, 0}, {12, 1, 12});
    // The area is given in fractions of the screen: the first one spans 0.02 to 0.98 across and
    // 0.25 to 0.80 in height.
    struct Case {
        glm::ivec2 screen;
        Rect area;
        glm::vec3 angles;
        bool shift;
    };
    const Case cases[] = {
        {{540, 960}, {0.02f, 0.25f, 0.96f, 0.55f}, {78, 0, 0}, true},  // portrait: bars above and below
        {{1280, 720}, {0.05f, 0.05f, 0.6f, 0.75f}, {78, 0, 0}, true},  // landscape: a panel on the right
        {{720, 1600}, {0.1f, 0.1f, 0.8f, 0.8f}, {10, 30, 0}, false},   // an orbit rig looks straight at it
    };
    for (const Case& c : cases) {
        Screen::setResolution(c.screen.x, c.screen.y);
        GameObject& o = cameraObject();
        Camera& camera = *o.getComponent<Camera>();
        const glm::quat rotation = Rotation::euler(c.angles);
        const ViewFit::Result r = ViewFit::solve(box, {0, 0, 0}, rotation, {camera.fieldOfView, camera.aspect(), 0.3f}, c.area, c.shift);
        // The result is relative to the pivot in the camera's own axes: sideways by shift, then
        // back by distance. The pivot is the origin here, so nothing has to be added to it.
        o.transform().setPositionAndRotation(rotation * glm::vec3(r.shift, -r.distance), rotation);
        // The extremes start reversed, at the far ends of the 0 to 1 viewport range, so that the
        // projected points replace them.
        glm::vec2 lo(1), hi(0);
        for (const glm::vec3& p : box) {
            const glm::vec3 v = camera.worldToViewportPoint(p);
            lo = glm::min(lo, glm::vec2(v));
            hi = glm::max(hi, glm::vec2(v));
        }
        EXPECT_GE(lo.x, c.area.x - 1e-3f);
        EXPECT_GE(lo.y, c.area.y - 1e-3f);
        EXPECT_LE(hi.x, c.area.x + c.area.width + 1e-3f);
        EXPECT_LE(hi.y, c.area.y + c.area.height + 1e-3f);
        // No farther than it must be: the points reach the area's edge on one axis.
        const float slackX = (c.area.width - (hi.x - lo.x)), slackY = (c.area.height - (hi.y - lo.y));
        // Only the smaller slack has to vanish, because the points and the area rarely have the
        // same proportions. Without the shift the view cannot be centred on the projected points,
        // one side touches first, and a much larger gap of 0.2 is accepted.
        EXPECT_LT(std::min(slackX, slackY), c.shift ? 2e-3f : 0.2f) << c.screen.x << "x" << c.screen.y;
        engine.destroy(o, 0.0f);
    }
}

TEST_F(ScreenFitTest, TheBoundsFitFollowsAResizedWindow) {
    Screen::setResolution(540, 960);
    GameObject& o = cameraObject();
    o.transform().setRotation(Rotation::euler({78, 0, 0}));
    auto* fit = o.addComponent<CameraBoundsFit>();
    const auto box = corners({0, -0.5f, 0}, {12.5f, 0.6f, 12.5f});
    fit->points.assign(box.begin(), box.end());
    engine.wake(o);
    Camera& camera = *o.getComponent<Camera>();
    // One camera goes through all four shapes, tall and wide, so each fit has to be right whatever
    // place the previous one left the camera in.
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(720, 1600), glm::ivec2(1280, 720), glm::ivec2(768, 1024)}) {
        Screen::setResolution(screen.x, screen.y);
        engine.tick(1.0f / 60.0f);
        for (const glm::vec3& p : box) {
            const glm::vec3 v = camera.worldToViewportPoint(p);
            EXPECT_GE(v.x, 0.0f);
            EXPECT_LE(v.x, 1.0f);
            EXPECT_GE(v.y, 0.0f);
            EXPECT_LE(v.y, 1.0f);
            // A point behind the camera can still project to x and y between 0 and 1, so the depth
            // is checked as well.
            EXPECT_GT(v.z, camera.nearClipPlane);
        }
    }
}

// pointsOnScreen keeps its last answer while nothing it depends on changes: the camera moving,
// the window's shape or the points each give the fresh one.
TEST_F(ScreenFitTest, PointsOnScreenFollowsTheCameraTheWindowAndThePoints) {
    Screen::setResolution(540, 960);
    GameObject& o = cameraObject();
    o.transform().setRotation(Rotation::euler({78, 0, 0}));
    auto* fit = o.addComponent<CameraBoundsFit>();
    const auto box = corners({0, -0.5f, 0}, {4.0f, 0.6f, 4.0f});
    fit->points.assign(box.begin(), box.end());
    const Camera& camera = *o.getComponent<Camera>();
    // Works the rectangle out afresh on each call from the current camera and points, which makes
    // it the reference that a stale kept answer would differ from.
    const auto projected = [&] {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : fit->points) {
            const glm::vec2 s(camera.worldToScreenPoint(p));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    const auto expectSame = [](const Rect& a, const Rect& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
        EXPECT_NEAR(a.width, b.width, 1e-2f) << what;
        EXPECT_NEAR(a.height, b.height, 1e-2f) << what;
    };
    const Rect first = fit->pointsOnScreen();
    expectSame(first, projected(), "first");
    // Exact equality is right here, since nothing changed between the two calls; the comparisons
    // with the fresh projection need a tolerance.
    EXPECT_EQ(fit->pointsOnScreen(), first) << "asked again";
    // The object is not woken and no frame runs in this test, so the camera moves only where the
    // test moves it.
    o.transform().setPosition(origin + glm::vec3(1, 2, 0));
    expectSame(fit->pointsOnScreen(), projected(), "camera moved");
    Screen::setResolution(720, 1600);
    expectSame(fit->pointsOnScreen(), projected(), "window reshaped");
    // Only a value changes while the number of points stays the same, so noticing a different
    // count would not be enough. The corner goes from x = -4 to x = -34 and widens the rectangle.
    fit->points[0] += glm::vec3(-30, 0, 0);
    expectSame(fit->pointsOnScreen(), projected(), "a point moved");
    EXPECT_GT(fit->pointsOnScreen().width, first.width);
}

} // namespace
