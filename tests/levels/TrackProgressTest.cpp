/*
 * Checks how TrackProgress turns counted pixels into a percentage, a text, a bar fill and two
 * events, the hint and the completion. The table calls the percentage and text functions directly.
 * The other tests build a PaintingLevel, write pixels with paint and call frame, after which the
 * display and the recorded event order can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levels/GamePlayManager.h"
#include "levels/TrackProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/services/ChangeCounter.h"
#include "platform/services/PaintableTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// `percent` is compared exactly, so it has to be the very float that the truncation yields, and
// `text` is made from that value.
struct PercentCase {
    std::int64_t count, total;
    std::int32_t decimals;
    float percent;
    const char* text;
};
class PercentageTest : public ::testing::TestWithParam<PercentCase> {};

// A painting level of one 100-pixel strip, all counted, none painted; the outcome manager holds
// the bar, the text and the "fill it" hint.
class PaintingLevel {
public:
    explicit PaintingLevel(bool inverse, std::int32_t decimals = 0) {
        Scene& scene = engine.activeScene();
        GameObject& level = scene.createObject("Level");
        auto* gamePlay = level.addComponent<GamePlayManager>();
        gamePlay->levelProgressBar = bar = scene.createObject("Bar", &level.transform()).addComponent<Image>();
        gamePlay->levelProgressText = text = scene.createObject("Text", &level.transform()).addComponent<Label>();
        hint = &scene.createObject("Fill it", &level.transform());
        // Starts hidden, so finding it active later proves that the tracker showed it.
        hint->setActive(false);
        gamePlay->fillItToFull = hint;
        GameObject& surface = scene.createObject("Surface", &level.transform());
        paintable = surface.addComponent<PaintableTexture>();
        auto* counter = surface.addComponent<ChangeCounter>();
        auto blank = std::make_shared<Texture>(100, 1, glm::u8vec4{255, 255, 255, 255});
        paintable->setTexture(blank);
        // The same blank texture is the starting picture and the reference, so a fresh surface
        // differs from it in 0 of 100 pixels.
        counter->setReferenceTexture(blank);
        track = surface.addComponent<TrackProgress>();
        track->inverse = inverse;
        track->decimalPlaces = decimals;
        // Appending to one string records both the order of the events and any repeat. The
        // listeners go in before the level wakes, since an inverse level completes in its first
        // frame.
        track->doCompleteEvent.add(&level, [this] { order += "hint "; });
        track->levelCompleteEvent.add(&level, [this] { order += "complete "; });
        engine.wake(level);
    }
    // Paints from the left edge, so `pixels` is the total reached and not an amount added:
    // paint(95) followed by paint(96) changes one more pixel.
    void paint(int pixels) {
        for (int x = 0; x < pixels; ++x) paintable->paintedTexture()->setPixel(x, 0, {1.0f, 0.0f, 0.0f, 1.0f});
        // The texture is marked once, after the whole run of writes.
        paintable->paintedTexture()->markChanged();
    }
    void frame() { engine.tick(1.0f / 60.0f); }

    Engine engine{4};
    Image* bar = nullptr;
    Label* text = nullptr;
    GameObject* hint = nullptr;
    PaintableTexture* paintable = nullptr;
    TrackProgress* track = nullptr;
    std::string order;
};
} // namespace

// The ratio is a single-precision division before it is widened: 0.95f, 0.96f and 0.965f lie
// just below their decimals, 0.99f and 0.998f just above.
TEST_P(PercentageTest, IsTheTruncatedSingleRatio) {
    const PercentCase c = GetParam();
    EXPECT_EQ(TrackProgress::percentage(c.count, c.total, c.decimals), c.percent);
    EXPECT_EQ(TrackProgress::percentText(c.percent), c.text);
}

// 95 of 100 gives 94 because 0.95f lies just below 0.95 and the rest is cut off; 193 of 200 gives
// 96.4 with one decimal for the same reason. Negative decimals act like none (1 of 3 gives 33),
// and a total of 0 gives 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(TrackProgress, PercentageTest,
                         ::testing::Values(PercentCase{499, 500, 1, 99.8f, "99.8 %"}, PercentCase{997, 1000, 1, 99.6f, "99.6 %"},
                                           PercentCase{95, 100, 0, 94.0f, "94 %"}, PercentCase{96, 100, 0, 95.0f, "95 %"},
                                           PercentCase{999, 1000, 0, 99.0f, "99 %"}, PercentCase{193, 200, 1, 96.4f, "96.4 %"},
                                           PercentCase{773, 800, 1, 96.6f, "96.6 %"},
                                           PercentCase{1, 3, -2, 33.0f, "33 %"}, PercentCase{5, 0, 0, 0.0f, "0 %"},
                                           PercentCase{100, 100, 2, 100.0f, "100 %"}));

TEST(TrackProgress, AJumpPastBothThresholdsRaisesTheHintFirstAndEachOnlyOnce) {
    PaintingLevel level(false);
    level.frame();
    EXPECT_EQ(level.text->text(), "0 %");
    level.paint(100);
    level.frame();
    // A second frame at 100 % would expose an event raised again.
    level.frame();
    EXPECT_EQ(level.order, "hint complete ");
    EXPECT_TRUE(level.hint->activeSelf());
    EXPECT_EQ(level.text->text(), "100 %");
    EXPECT_EQ(level.bar->fillAmount(), 1.0f);
}

// Without decimals 99.8 is only reached at a full 100; the hint waits for 96 of 100.
TEST(TrackProgress, WithoutDecimalsTheHintNeedsNinetySixAndCompletionAHundred) {
    PaintingLevel level(false);
    // Reads as 94, still too low for the hint. One more pixel reads as 95 and raises it, so in
    // shown percent the threshold lies above 94 and no higher than 95.
    level.paint(95);
    level.frame();
    EXPECT_EQ(level.order, "");
    level.paint(96);
    level.frame();
    EXPECT_EQ(level.order, "hint ");
    EXPECT_EQ(level.text->text(), "95 %");
    level.paint(99);
    level.frame();
    EXPECT_EQ(level.text->text(), "99 %");
    level.paint(100);
    level.frame();
    EXPECT_EQ(level.order, "hint complete ");
}

TEST(TrackProgress, InverseShowsTheUnpaintedShareSoAFreshSurfaceIsCompleteAtOnce) {
    PaintingLevel level(true);
    level.frame();
    EXPECT_EQ(level.bar->fillAmount(), 1.0f);
    EXPECT_EQ(level.track->final, 100.0f);
    // Nothing is painted, so the unpainted share is 100 % and both events come in the first frame.
    EXPECT_EQ(level.order, "hint complete ");
    level.paint(30);
    level.frame();
    // The display goes on following the paint after completion. The bar takes the untruncated
    // share, the text the truncated one.
    EXPECT_FLOAT_EQ(level.bar->fillAmount(), 0.7f);
    EXPECT_EQ(level.text->text(), "69 %"); // 0.7f lies just below 0.7
}
