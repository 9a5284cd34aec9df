/*
 * Runs brushes, a paintable texture and a change counter together in one engine. Surface puts the
 * last two on one object: the paintable works on its own copy of the grey texture, a woken brush
 * paints that copy during a tick, and the counter compares the copy with the grey. Tests therefore
 * place a brush, call frame() and then read counts; those that set pixels by hand call
 * markChanged() instead of ticking.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/ChangeCounter.h"
#include "platform/services/PaintBrush.h"
#include "platform/services/PaintableTexture.h"

using namespace platform;

namespace {
// A 10 × 10 surface lying at y = 0 with a 20 × 20 grey texture (two pixels a world unit) and its
// change counter, which counts every pixel and compares with the grey.
class Surface {
public:
    Surface() {
        GameObject& object = engine.activeScene().createObject("Surface");
        object.transform().setLocalScale({10.0f, 1.0f, 10.0f});
        renderer = object.addComponent<MeshRenderer>();
        renderer->setMaterial(std::make_shared<Material>());
        paintable = object.addComponent<PaintableTexture>();
        counter = object.addComponent<ChangeCounter>();
        paintable->setTexture(grey);
        counter->setReferenceTexture(grey);
        // Woken last, so both components already hold their textures when they start.
        engine.wake(object);
    }
    // Each call adds another brush object, so several can share the surface; the returned one can
    // be moved between frames to draw a stroke.
    PaintBrush& brush(glm::vec3 at, float radius = 0.5f) {
        GameObject& object = engine.activeScene().createObject("Brush");
        object.transform().setPosition(at);
        auto* b = object.addComponent<PaintBrush>();
        b->radius = radius;
        b->color = {1.0f, 0.0f, 0.0f, 1.0f};
        engine.wake(object);
        return *b;
    }
    void frame() { engine.tick(1.0f / 60.0f); }

    // Holds the scene whose components the raw pointers below refer to.
    Engine engine{2};
    std::shared_ptr<Texture> grey = std::make_shared<Texture>(20, 20, glm::u8vec4{128, 128, 128, 255});
    MeshRenderer* renderer = nullptr;
    PaintableTexture* paintable = nullptr;
    ChangeCounter* counter = nullptr;
};
} // namespace

TEST(Painting, ABrushPaintsItsDiscOnTheCopyAndTheSurfaceShowsTheCopy) {
    Surface s;
    s.brush({0.0f, 0.5f, 0.0f});
    s.frame();
    const ChangeCounter::Counts c = s.counter->counts();
    EXPECT_EQ(c.total, 400);
    // Pixel centres lie 0.25, 0.75, ... units from the middle on each axis: the nearest four are
    // 0.35 away, the next 0.79.
    EXPECT_EQ(c.changed, 4); // the four pixels whose centres lie within half a unit of the middle
    EXPECT_EQ(s.grey->getPixel(10, 10), glm::vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f));
    EXPECT_EQ(s.renderer->material()->mainTexture, s.paintable->paintedTexture());
}

TEST(Painting, AFastBrushLeavesAnUnbrokenStroke) {
    Surface s;
    PaintBrush& brush = s.brush({-4.0f, 0.0f, 0.0f});
    s.frame();
    brush.transform().setPosition({4.0f, 0.0f, 0.0f});
    s.frame();
    const Texture& painted = *s.paintable->paintedTexture();
    // The two end discs alone would reach only the pixels next to x = 2 and x = 17 in this row;
    // the rest must come from joining the brush's positions in the two frames.
    for (int x = 2; x <= 17; ++x) EXPECT_EQ(painted.getPixel(x, 10).r, 1.0f) << "pixel " << x;
}

TEST(Painting, NothingIsPaintedBeyondReachOrOffTheSurface) {
    Surface s;
    // This one hovers too high; the next is centred one unit past the edge at x = 5, so its 0.5
    // radius falls short.
    s.brush({0.0f, 1.5f, 0.0f});
    s.brush({6.0f, 0.0f, 0.0f});
    s.frame();
    EXPECT_EQ(s.counter->counts().changed, 0);
}

// A mask limits what counts, the tolerance what counts as changed; sizes may differ.
TEST(Painting, TheCounterCountsMaskedPixelsThatLeaveTheReferenceByMoreThanTheTolerance) {
    Surface s;
    auto mask = std::make_shared<Texture>(2, 1, glm::u8vec4{0, 0, 0, 0});
    mask->setPixel(0, 0, {1.0f, 1.0f, 1.0f, 1.0f}); // the left half
    s.counter->setMaskTexture(mask);
    const std::shared_ptr<Texture>& painted = s.paintable->paintedTexture();
    painted->setPixel(0, 0, glm::vec4(140.0f / 255.0f, 0.5f, 0.5f, 1.0f)); // within 0.1 of the grey
    painted->setPixel(1, 0, {1.0f, 0.0f, 0.0f, 1.0f});
    painted->setPixel(19, 0, {1.0f, 0.0f, 0.0f, 1.0f}); // right half: not counted
    painted->markChanged();
    const ChangeCounter::Counts c = s.counter->counts();
    // One mask texel spans 10 of the 20 columns, so 10 × 20 = 200 pixels count. Of the three edits
    // only (1, 0) is both under the mask and beyond the tolerance: 1 / 200 = 0.005.
    EXPECT_EQ(c.total, 200);
    EXPECT_EQ(c.changed, 1);
    EXPECT_FLOAT_EQ(c.ratio(), 0.005f);
}

TEST(Painting, TheSumOfNoCountersIsEveryCounterAndNothingCountedIsARatioOfZero) {
    Surface s;
    GameObject& other = s.engine.activeScene().createObject("Other");
    auto* otherPaintable = other.addComponent<PaintableTexture>();
    auto* otherCounter = other.addComponent<ChangeCounter>();
    otherPaintable->setTexture(s.grey);
    otherCounter->setReferenceTexture(s.grey);
    s.engine.wake(other);
    otherPaintable->paintedTexture()->setPixel(3, 3, {1.0f, 0.0f, 0.0f, 1.0f});
    otherPaintable->paintedTexture()->markChanged();
    // An empty list means every counter, here 400 pixels from each of the two objects.
    const ChangeCounter::Counts all = ChangeCounter::sum({});
    EXPECT_EQ(all.total, 800);
    EXPECT_EQ(all.changed, 1);
    // Both paintables started from the same grey, yet painting one must not show up in the other.
    EXPECT_EQ(ChangeCounter::sum({s.counter}).changed, 0);
    // A total of 0 has to give 0, not the NaN of 0 / 0.
    EXPECT_EQ(ChangeCounter::Counts{}.ratio(), 0.0f);
}
