/*
 * Sends taps and separate presses and releases through Input and checks which button or
 * pointer-event component reacts. The tests share the two overlapping buttons built in SetUp and
 * the clicks list, into which every button callback pushes its name. A test queues its input, runs
 * a frame with tick() and then compares the list. Objects that a test adds after SetUp are woken
 * by hand, because wakeAll() has already run by then.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiTestScene.h"

using namespace platform;

namespace {

// Two overlapping buttons, "Back" drawn first and "Front" over its right half:
// Back spans x 100..500, Front x 300..700, both y 900..1100 (the canvas is 1:1 at 1080×1920).
class UiHitTest : public platform::testing::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        back = button("Back", {300, 1000});
        front = button("Front", {500, 1000});
        wakeAll();
    }
    // Both anchors are the canvas's bottom-left corner, so centre is measured from there. The
    // callback copies name, since the parameter is gone by the time a click runs it.
    Button* button(const std::string& name, glm::vec2 centre) {
        RectTransform& rt = element(name, canvas->transform(), {0, 0}, {0, 0}, centre, {400, 200});
        rt.gameObject().addComponent<Image>();
        auto* b = rt.gameObject().addComponent<Button>();
        b->onClick().add(canvas, [this, name] { clicks.push_back(name); });
        return b;
    }
    // Press and release use the same pointer id, so the release ends the press made before it.
    void press(glm::vec2 p) { Input::pointerDown(7, p); }
    void release(glm::vec2 p) { Input::pointerUp(7, p); }
    void tick() { engine.tick(1.0f / 60.0f); }

    Button* back = nullptr;
    Button* front = nullptr;
    std::vector<std::string> clicks;
};

// Back also contains x 400, so the exact list shows that a covered button gets nothing, and that
// two taps queued for one frame arrive in order.
TEST_F(UiHitTest, ClickGoesToTheTopMostButtonUnderThePress) {
    Input::injectTap({400, 1000}); // where both overlap
    Input::injectTap({200, 1000}); // only the back one
    tick();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

// The first round takes two frames so that pressed() can be read between them. The second puts
// press and release into one frame: x 600 is past Back's edge at 500 but inside Front, and a click
// needs both on the same button.
TEST_F(UiHitTest, ReleaseOutsideTheButtonCancelsTheClick) {
    press({200, 1000});
    tick();
    EXPECT_TRUE(back->pressed());
    release({200, 1300});
    tick();
    EXPECT_FALSE(back->pressed());
    press({200, 1000}); // released over another button: neither clicks
    release({600, 1000});
    tick();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiHitTest, ButtonsThatAreNotInteractableTakeNoClickAndBlockWhatIsBehind) {
    front->setInteractable(false);
    EXPECT_NE(front->getComponent<Image>()->tint(), glm::vec4(1.0f)) << "the disabled look";
    Input::injectTap({400, 1000});
    tick();
    EXPECT_TRUE(clicks.empty());
    // click() reports whether it was accepted. The single "Front" in the list below shows that the
    // refused call ran no callback.
    EXPECT_FALSE(front->click());
    front->setInteractable(true);
    EXPECT_TRUE(front->click());
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
}

TEST_F(UiHitTest, HiddenButtonsAndLabelsAreNotHit) {
    front->gameObject().setActive(false);
    // The caption covers exactly Back's rectangle and is a later sibling, so it would take the tap
    // if labels were hit.
    RectTransform& caption = element("Caption", canvas->transform(), {0, 0}, {0, 0}, {300, 1000}, {400, 200});
    caption.gameObject().addComponent<Label>()->setText("over the back button");
    engine.wake(caption.gameObject());
    Input::injectTap({400, 1000});
    tick();
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

TEST_F(UiHitTest, ButtonsOnAWorldCanvasAreHitThroughTheCamera) {
    GameObject& eye = scene().createObject("Camera");
    eye.addComponent<Camera>()->isMain = true;
    GameObject& world = scene().createObject("WorldCanvas");
    world.transform().setPosition({0, 0, 10});
    world.transform().setRotation(Rotation::euler({0, 30, 0})); // turned, so the ray meets it at a slant
    // At 0.01 the 200 by 100 button measures 2 by 1 world units, 10 units in front of the camera.
    world.transform().setLocalScale(glm::vec3(0.01f));
    auto* c = world.addComponent<Canvas>();
    c->renderMode = CanvasMode::WorldSpace;
    c->rectTransform().setSizeDelta({400, 400});
    RectTransform& rt = element("Look", world.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rt.gameObject().addComponent<Image>();
    rt.gameObject().addComponent<Button>()->onClick().add(canvas, [this] { clicks.push_back("Look"); });
    engine.wake(eye);
    engine.wake(world);
    // Front covers {540, 960} and could otherwise take the tap meant for the world canvas.
    front->gameObject().setActive(false);
    back->gameObject().setActive(false);
    Input::injectTap({540, 960});  // the middle of the screen sees the button's centre
    Input::injectTap({540, 1300}); // well above it
    tick();
    EXPECT_EQ(clicks, std::vector<std::string>{"Look"});
}

TEST_F(UiHitTest, PointerEventsReportPressReleaseAndClick) {
    RectTransform& area = element("TapArea", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    area.transform().setSiblingIndex(0); // behind the buttons, over the whole screen
    // Full transparency does not keep the image from being hit.
    area.gameObject().addComponent<Image>()->setColor({0, 0, 0, 0});
    auto* events = area.gameObject().addComponent<PointerEvents>();
    std::vector<std::string> seen;
    events->onDown().add(canvas, [&] { seen.push_back("down"); });
    events->onUp().add(canvas, [&] { seen.push_back("up"); });
    events->onClick().add(canvas, [&] { seen.push_back("click"); });
    engine.wake(area.gameObject());
    Input::injectTap({540, 400}); // away from the buttons
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
    Input::injectTap({200, 1000}); // the button in front takes it
    tick();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

} // namespace
