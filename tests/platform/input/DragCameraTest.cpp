/*
 * Drives a camera carrying DragCamera and FingerEvents with pointer events, and checks its z
 * position and the number of notifications. The fixture builds the scene, wakes its root objects
 * and ticks once, so each test starts in a running world. A test hands events to the shared Input
 * and then calls frame() to let the components act on them. Input is reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/DragCamera.h"
#include "platform/input/FingerEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
struct Fingers : Component {
    int downs = 0;
    int ups = 0;
    void down() { ++downs; }
    void up() { ++ups; }
};

// A camera that drags along z between 0 and 20 (10 units per screen height of 1000 pixels), its
// finger notifications counted, and a button in the bottom-left corner of the screen.
class DragWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Screen::setResolution(500, 1000);
        Scene& scene = engine->activeScene();
        GameObject& camera = scene.createObject("Camera");
        drag = camera.addComponent<DragCamera>();
        drag->minimum = 0.0f;
        drag->maximum = 20.0f;
        drag->unitsPerScreenHeight = 10.0f;
        events = camera.addComponent<FingerEvents>();
        counts = camera.addComponent<Fingers>();
        events->onFingerDown.add(counts, &Fingers::down);
        events->onFingerUp.add(counts, &Fingers::up);

        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& button = scene.createObject("Button", &canvas.transform());
        auto* rect = button.addComponent<RectTransform>();
        // With both anchors on one point the size delta is the full size, so the button covers 0
        // to 200 on both axes: (50,50) is on it, (400,800) is not.
        rect->setAnchors({0, 0}, {0, 0});
        rect->setPivot({0, 0});
        rect->setSizeDelta({200, 200});
        button.addComponent<Image>();
        button.addComponent<Button>();
        for (GameObject* root : scene.rootObjects()) engine->wake(*root);
        engine->tick(dt);
    }
    void TearDown() override { Input::reset(); }

    float z() const { return drag->transform().position().z; }
    void frame() { engine->tick(dt); }

    static constexpr float dt = 1.0f / 60.0f;
    // gtest makes a new fixture object, and so a new Engine, for each test. The raw pointers below
    // are set in SetUp.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    DragCamera* drag = nullptr;
    FingerEvents* events = nullptr;
    Fingers* counts = nullptr;
};
} // namespace

TEST_F(DragWorld, TheWorldFollowsTheFingerWithinTheLimits) {
    Input::pointerDown(1, {400, 800});
    frame();
    EXPECT_EQ(counts->downs, 1);
    EXPECT_FLOAT_EQ(z(), 0.0f);
    Input::pointerMove(1, {400, 600}); // a fifth of the screen down: two units forward
    frame();
    EXPECT_FLOAT_EQ(z(), 2.0f);
    // 100 pixels above the starting point would mean z = -1, so the minimum holds it at 0.
    Input::pointerMove(1, {400, 900});
    frame();
    EXPECT_FLOAT_EQ(z(), 0.0f) << "not behind the first island";
    // At least 3800 pixels of travel ask for 38 units or more; the maximum cuts that to 20.
    Input::pointerMove(1, {400, -3000});
    frame();
    EXPECT_FLOAT_EQ(z(), 20.0f) << "not beyond the last island";
    Input::pointerUp(1, {400, -3000});
    frame();
    EXPECT_EQ(counts->ups, 1);
    EXPECT_FALSE(events->fingerDown());
    // One more frame without events shows that neither notification repeats.
    frame();
    EXPECT_EQ(counts->downs, 1);
    EXPECT_EQ(counts->ups, 1);
}

TEST_F(DragWorld, AFingerThatStartsOnTheUiNeitherDragsNorCounts) {
    Input::pointerDown(1, {50, 50});
    frame();
    Input::pointerMove(1, {50, 400});
    frame();
    // The finger has now left the button, but where it went down still decides.
    Input::pointerMove(1, {300, 100});
    frame();
    EXPECT_FLOAT_EQ(z(), 0.0f);
    EXPECT_EQ(counts->downs, 0);
    Input::pointerUp(1, {300, 100});
    frame();
    EXPECT_EQ(counts->ups, 0);

    Input::injectTap({50, 50}); // a click on the button is no finger on the world either
    // A tap spans two frames, its touch beginning in the first and ending in the second.
    frame();
    frame();
    EXPECT_EQ(counts->downs, 0);
}

TEST_F(DragWorld, DisablingWithAFingerDownReportsItUp) {
    Input::pointerDown(1, {400, 800});
    frame();
    ASSERT_EQ(counts->downs, 1);
    events->setEnabled(false);
    // Counted before any further frame, so setEnabled itself must send the notification. The real
    // release below must then not count again.
    EXPECT_EQ(counts->ups, 1);
    Input::pointerUp(1, {400, 800});
    frame();
    EXPECT_EQ(counts->ups, 1);
}
