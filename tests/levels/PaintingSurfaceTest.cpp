/*
 * Checks a painting level from both ends: how a level template becomes a picture of coloured
 * cells, and how a surface built from a picture counts painted pixels until the level completes.
 * The sweep test moves a ball with a brush across the surface, one tick per position, and compares
 * the pixel counter, the final percentage and the completion event.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelTemplate.h"
#include "levels/PaintingSurface.h"
#include "levels/TrackProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/ChangeCounter.h"
#include "platform/services/PaintBrush.h"

using namespace platform;

namespace {
// A 3 × 2 picture: red and blue cells, one white cell (it already looks unpainted), one empty.
PaintingSurface::Picture picture() {
    const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f}, blue{0.1f, 0.2f, 0.9f, 1.0f}, white{1.0f, 1.0f, 1.0f, 1.0f}, none{0.0f};
    return {3, 2, {red, white, blue, blue, none, red}};
}
} // namespace

// Only the cells that painting visibly changes count, so a fully swept surface reads 100 %.
TEST(PaintingSurface, SweepingTheWholeSurfaceCompletesTheLevel) {
    Engine engine(6);
    GameObject& level = engine.activeScene().createObject("Level");
    PaintingSurface::Settings settings;
    settings.pixelsPerCell = 4;
    GameObject& surface = PaintingSurface::build(level, picture(), settings, {0.0f, -0.5f, 0.0f});
    TrackProgress& track = PaintingSurface::trackProgressOf(surface);
    int completions = 0;
    // Added before the level wakes, so an early completion would be counted as well.
    track.levelCompleteEvent.add(&level, [&] { ++completions; });
    engine.wake(level);

    const ChangeCounter::Counts fresh = ChangeCounter::sum({});
    // Two red and two blue cells count, at 4 × 4 pixels each: 64. The white and the empty cell add
    // nothing.
    EXPECT_EQ(fresh.total, 4 * 16);
    EXPECT_EQ(fresh.changed, 0);

    GameObject& ball = engine.activeScene().createObject("Ball");
    ball.addComponent<PaintBrush>()->radius = 0.3f;
    engine.wake(ball);
    // Rows 0.25 apart under a brush of radius 0.3 overlap, so no strip between them stays
    // unpainted.
    for (float z = -1.0f; z <= 1.0f; z += 0.25f) {
        for (float x = -1.5f; x <= 1.5f; x += 0.1f) {
            ball.transform().setPosition({x, 0.0f, z});
            engine.tick(1.0f / 60.0f);
        }
    }
    EXPECT_EQ(ChangeCounter::sum({}).changed, 4 * 16);
    EXPECT_EQ(track.final, 100.0f);
    EXPECT_EQ(completions, 1);
}

TEST(PaintingSurface, ThePictureIsTheFiguresBottomLayerWithItsFarRowFirst) {
    LevelTemplate level;
    level.gridSize = {2, 2, 2};
    // The piece at height 1 is left out. A cell's index is x + 2z here, so (1, 0, 1) lands in cell
    // 3, and cell 1 stays empty with alpha 0.
    level.pieces = {{{0, 0, 0}, {1.0f, 0.0f, 0.0f}}, {{1, 1, 1}, {0.0f, 1.0f, 0.0f}}, {{1, 0, 1}, {0.0f, 0.0f, 1.0f}}};
    const PaintingSurface::Picture p = PaintingSurface::pictureOf(level);
    ASSERT_EQ(p.cells.size(), 4u);
    EXPECT_EQ(p.cells[0], glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(p.cells[3], glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(p.cells[1].a, 0.0f);
}
