#include "platform/ui/UiTestScene.h"

using namespace platform;

namespace {

class UiLayoutTest : public platform::testing::UiTestScene {
protected:
    // Screen-pixel bounds (min x, min y, max x, max y) of a rectangle.
    static glm::vec4 bounds(const RectTransform& rt) {
        auto c = rt.worldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
};

void expectBounds(glm::vec4 actual, glm::vec4 expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << ", component " << i;
}

TEST_F(UiLayoutTest, ElementsKeepTheirAnchorsAndScaleWithTheWindow) {
    Transform& root = canvas->transform();
    RectTransform& corner = element("Corner", root, {1, 1}, {1, 1}, {-100, -60}, {200, 120}); // top-right
    RectTransform& bar = element("Bar", root, {0, 0}, {1, 0}, {0, 50}, {-40, 100});            // bottom, stretched
    RectTransform& child = element("Child", corner.transform(), {0, 0}, {0, 0}, {20, 20}, {40, 40});
    wakeAll();
    UiSystem::layout();

    // the reference size itself: one unit is one pixel
    expectBounds(bounds(corner), {880, 1800, 1080, 1920}, "corner at 1080x1920");
    expectBounds(bounds(bar), {20, 0, 1060, 100}, "bar at 1080x1920");
    expectBounds(bounds(child), {880, 1800, 920, 1840}, "child at 1080x1920");

    resize(540, 960); // half the reference: everything halves
    expectBounds(bounds(corner), {440, 900, 540, 960}, "corner at 540x960");
    expectBounds(bounds(bar), {10, 0, 530, 50}, "bar at 540x960");
    expectBounds(bounds(child), {440, 900, 460, 920}, "child at 540x960");

    resize(1440, 1920); // wider: scale 2^(0.5 log2(4/3)) ≈ 1.1547, anchors keep the corner in its corner
    const float s = canvas->scaleFactor();
    EXPECT_NEAR(s, 1.1547f, 1e-3f);
    expectBounds(bounds(corner), {1440 - 200 * s, 1920 - 120 * s, 1440, 1920}, "corner at 1440x1920");
    expectBounds(bounds(bar), {20 * s, 0, 1440 - 20 * s, 100 * s}, "bar at 1440x1920");
}

TEST_F(UiLayoutTest, AnchoredPositionReadsAndWritesTheTransform) {
    RectTransform& rt = element("Item", canvas->transform(), {0.5f, 1}, {0.5f, 1}, {30, -200}, {100, 100});
    wakeAll();
    UiSystem::layout();
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(30, -200));
    // a tween moving the object in screen pixels moves its anchored position with it
    rt.transform().setPosition(rt.transform().position() + glm::vec3(0, 155, 0));
    EXPECT_NEAR(rt.anchoredPosition().y, -45.0f, 1e-3f);
    resize(540, 960);
    EXPECT_NEAR(rt.anchoredPosition().y, -45.0f, 1e-3f) << "a resize keeps the anchored position";
    EXPECT_NEAR(rt.transform().position().y, 960.0f - 22.5f, 1e-3f);
}

TEST_F(UiLayoutTest, AnObjectPlacedUnderANewParentKeepsItsPlacement) {
    RectTransform& panel = element("Panel", canvas->transform(), {0, 0}, {0, 0}, {300, 300}, {200, 200});
    RectTransform& item = element("Note", canvas->transform(), {1, 1}, {1, 1}, {-50, -50}, {40, 40});
    wakeAll();
    UiSystem::layout();
    // as a pool hands out an object: under the effects parent, at a screen point
    item.transform().setParent(&panel.transform());
    item.transform().setPosition({700, 900, 0});
    UiSystem::layout();
    EXPECT_EQ(glm::vec2(item.transform().position()), glm::vec2(700, 900));
}

// The pass skips a canvas whose window and rectangles stayed as they were; the cases below are
// the changes it must still see, each made some frames after the last pass.
TEST_F(UiLayoutTest, ASkippedPassStillSeesEveryChangeOfShapeOrParent) {
    RectTransform& panel = element("Panel", canvas->transform(), {0, 0}, {0, 0}, {300, 300}, {200, 200});
    RectTransform& child = element("Child", panel.transform(), {1, 1}, {1, 1}, {-10, -10}, {20, 20});
    RectTransform& other = element("Other", canvas->transform(), {0, 0}, {0, 0}, {800, 800}, {100, 100});
    wakeAll();
    auto frames = [this] {
        for (int i = 0; i < 3; ++i) engine.tick(1.0f / 60.0f);
        UiSystem::layout();
    };
    frames();
    expectBounds(bounds(child), {380, 380, 400, 400}, "child in the panel's top-right corner");

    panel.setSizeDelta({400, 400}); // grows up and right about its middle
    frames();
    expectBounds(bounds(child), {480, 480, 500, 500}, "child follows a new size");

    // Moved under another panel, or made there, on a still screen: it follows that panel later.
    child.transform().setParent(&other.transform());
    frames();
    const glm::vec4 before = bounds(child);
    other.setSizeDelta({300, 300});
    frames();
    expectBounds(bounds(child), before + glm::vec4(100, 100, 100, 100), "moved child follows its new parent");
    // Made there with the default shape (centred, 100 wide): nothing about it tells the canvas.
    RectTransform& made = *scene().createObject("Made", &other.transform()).addComponent<RectTransform>();
    frames();
    other.setPivot({0, 0}); // the panel now spans 800..1100, its middle at 950
    frames();
    expectBounds(bounds(made), {900, 900, 1000, 1000}, "new element follows its parent");

    canvas->matchWidthOrHeight = 0.0f; // the scale follows the width alone
    Screen::setResolution(540, 1920);
    frames();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
    expectBounds(bounds(made), {450, 450, 500, 500}, "a new scale reaches everything");
}

} // namespace
