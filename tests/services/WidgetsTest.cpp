/*
 * Checks the small UI widgets: text colour, flashing text, markers that follow a world position,
 * and the rotating and bouncing tweens. Apart from the pure colour conversion, a test builds its
 * own World, sets a widget's fields, wakes it and ticks frames of 1/60 s, then reads the
 * transform, the label or the active state. Frame counts stand for time, so the expected angles
 * and scales follow from the number of ticks. The last test stops the tweens from outside and
 * checks that switching the objects off and on starts them again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Label.h"
#include "services/SublminalFlash.h"
#include "services/TextColor.h"
#include "services/UI_Rotate.h"
#include "services/UI_ScaleBounce.h"
#include "services/UI_WorldPos.h"
#include "services/UI_WorldPos_Y.h"

using namespace platform;

namespace {
struct World {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);

    // The label goes on before the widget so that it is already there for a widget that looks for
    // text on its own object; the tests read mytext without ever setting it.
    template <class T> T* add(const char* name, bool withLabel = false) {
        GameObject& o = engine->activeScene().createObject(name);
        if (withLabel) o.addComponent<Label>();
        T* c = o.addComponent<T>();
        return c;
    }
    void wake(Component& c) { engine->wake(c.gameObject()); }
    void frame() { engine->tick(1.0f / 60.0f); }
};

struct ChannelCase {
    float in;
    int out;
};
} // namespace

TEST(TextColorTest, ChannelsAreClampedAndRoundedHalfToEven) {
    // x·255 lands exactly on a half for these inputs (checked below), so the rounding shows.
    const float twoAndAHalf = 2.5f / 255.0f, threeAndAHalf = 3.5f / 255.0f;
    // Guards the test itself: if float rounding moved these products off the exact half, the two
    // cases would no longer show which way a tie goes.
    ASSERT_EQ(twoAndAHalf * 255.0f, 2.5f);
    ASSERT_EQ(threeAndAHalf * 255.0f, 3.5f);
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding half up would
    // give 3 and 4. Likewise 0.5 gives 127.5 and so 128, while 0.25 gives 63.75 and so 64. NaN
    // must come out as 0.
    const ChannelCase cases[] = {{1.5f, 255}, {1.0f, 255}, {-0.2f, 0}, {0.0f, 0}, {0.5f, 128}, {twoAndAHalf, 2}, {threeAndAHalf, 4},
                                 {0.25f, 64}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const ChannelCase& c : cases) EXPECT_EQ(TextColor::toColor32({c.in, 0, 0, 1}).r, c.out) << c.in;
    EXPECT_EQ(TextColor::toColor32({0.25f, 2.0f, -1.0f, 0.5f}), glm::u8vec4(64, 255, 0, 128));
}

TEST(TextColorTest, PaintsItsObjectsTextWhenItStarts) {
    World w;
    auto* tc = w.add<TextColor>("Text", true);
    tc->txtColor = {2.0f, 0.5f, -1.0f, 1.0f};
    w.wake(*tc);
    w.frame();
    ASSERT_TRUE(tc->mytext);
    // The label gets the colour after its trip through bytes, so green is 128/255 and not the 0.5
    // that was set, and the out-of-range channels are clamped.
    EXPECT_EQ(tc->mytext->color(), glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
}

TEST(SublminalFlashTest, OffKeepsTheTextShownAndOnShowsItEveryOtherFrameStartingShown) {
    World w;
    auto* still = w.add<SublminalFlash>("Still", true);
    still->txtColor = {1, 0, 0, 1};
    auto* flashing = w.add<SublminalFlash>("Flashing", true);
    flashing->flash = true;
    w.wake(*still);
    w.wake(*flashing);
    bool shown[6];
    for (bool& s : shown) {
        w.frame();
        // Sampled after each tick: the first frame shows the text and the next hides it. The
        // alternation goes by frames, not by elapsed time.
        s = flashing->mytext->enabled();
        EXPECT_TRUE(still->mytext->enabled());
    }
    EXPECT_EQ(still->mytext->color(), glm::vec4(1, 0, 0, 1));
    const bool expected[6] = {true, false, true, false, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i], expected[i]) << "frame " << i;
}

TEST(UI_WorldPosTest, FollowsTheTargetOnScreenKeepingItsOwnZ) {
    World w;
    GameObject& camObject = w.engine->activeScene().createObject("Camera");
    camObject.transform().setPosition({0, 0, -10});
    // The expected position comes from Camera::main(), so the scene needs a camera marked as the
    // main one.
    camObject.addComponent<Camera>()->isMain = true;
    Transform& target = w.engine->activeScene().createObject("Target").transform();
    auto* both = w.add<UI_WorldPos>("Both");
    auto* high = w.add<UI_WorldPos_Y>("High");
    both->transform().setPosition({1, 2, 7});
    high->transform().setPosition({40, 2, 9});
    both->target = &target;
    high->target = &target;
    w.engine->wake(camObject);
    w.wake(*both);
    w.wake(*high);
    for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(3, -2, 5), glm::vec3(-4, 6, -3)}) {
        // The target moves before the tick, and the markers must match in that same frame, without
        // lagging one behind.
        target.setPosition(at);
        w.frame();
        const glm::vec3 s = Camera::main()->worldToScreenPoint(at);
        EXPECT_EQ(both->transform().position(), glm::vec3(s.x, s.y, 7.0f));
        // This variant follows the height alone: its x stays at 40 and its z at 9, as placed.
        EXPECT_EQ(high->transform().position(), glm::vec3(40.0f, s.y, 9.0f));
    }
    // With its target gone there is nothing to point at: the marker hides.
    Object::destroy(&target.gameObject());
    w.frame();
    w.frame();
    EXPECT_FALSE(both->gameObject().activeSelf());
}

TEST(UI_RotateTest, TurnsClockwiseOnceEveryEightSeconds) {
    World w;
    auto* r = w.add<UI_Rotate>("Shine");
    w.wake(*r);
    // One turn in 8 s is 45 degrees per second, so 2 s give 90 degrees. Clockwise lowers z, and
    // -90 reads as 270.
    for (int i = 0; i < 120; ++i) w.frame(); // 2 s: a quarter turn
    EXPECT_NEAR(r->transform().localEulerAngles().z, 270.0f, 1.5f);
    for (int i = 0; i < 360; ++i) w.frame(); // 8 s: round again, and still turning
    // The angle may read just above 0 or just below 360 here. The remainder maps 359.5 to -0.5, so
    // both sides count as near zero.
    EXPECT_NEAR(std::remainder(r->transform().localEulerAngles().z, 360.0f), 0.0f, 1.5f);
    EXPECT_TRUE(w.engine->tweens().isTweening(&r->transform()));
}

TEST(UI_ScaleBounceTest, SwellsToItsScaleAndBack) {
    World w;
    auto* b = w.add<UI_ScaleBounce>("Start");
    b->scaleUp = {1.2f, 1.2f, 1.0f};
    w.wake(*b);
    // The swell takes about one second and the return another. The extra frame carries the first
    // check just past the top.
    for (int i = 0; i < 61; ++i) w.frame();
    EXPECT_NEAR(b->transform().localScale().x, 1.2f, 0.01f);
    for (int i = 0; i < 60; ++i) w.frame();
    EXPECT_NEAR(b->transform().localScale().x, 1.0f, 0.01f);
}

TEST(UI_ScaleBounceTest, BothWidgetsPickUpAgainFromRestAfterALevelTeardownStoppedEveryTween) {
    World w;
    auto* bounce = w.add<UI_ScaleBounce>("Start");
    auto* turn = w.add<UI_Rotate>("Shine");
    w.wake(*bounce);
    w.wake(*turn);
    // Half a second in, both tweens are under way, so the kill catches the scale between rest and
    // full size.
    for (int i = 0; i < 30; ++i) w.frame();
    w.engine->tweens().killAll(true); // what the teardown of a level does
    // Switching an object off and on is what restarts its tween. The casts give the two widget
    // types a common pointer type for the list.
    for (Component* c : {static_cast<Component*>(bounce), static_cast<Component*>(turn)}) {
        c->gameObject().setActive(false);
        c->gameObject().setActive(true);
    }
    EXPECT_EQ(bounce->transform().localScale(), glm::vec3(1.0f)) << "back at rest before swelling again";
    for (int i = 0; i < 30; ++i) w.frame();
    EXPECT_TRUE(w.engine->tweens().isTweening(&bounce->transform()));
    EXPECT_TRUE(w.engine->tweens().isTweening(&turn->transform()));
    // scaleUp is left at its default here, so this relies on that default being clearly larger
    // than 1.
    EXPECT_GT(bounce->transform().localScale().x, 1.01f);
}
