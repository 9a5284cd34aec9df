#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "scenes/LevelFactory.h"

// Every shipped level: it loads, its figure fits the play field with room for the balls, and its
// bumpers stand in the free band around the figure where the balls fly.
TEST(LevelTemplatesTest, AllFiftyLoadAndLeaveTheBallsRoom) {
    platform::Engine engine(1);
    for (int n = 1; n <= 50; ++n) {
        std::string path = "Levels/Level " + std::to_string(n), error;
        auto level = LevelFactory::load(path, error);
        ASSERT_TRUE(level) << error;
        SCOPED_TRACE(path);
        EXPECT_FALSE(level->pieces.empty());
        EXPECT_FALSE(level->picture.empty()) << "the gallery names every picture";
        EXPECT_GE(std::max(level->gridSize.x, level->gridSize.z), 11); // about 12 × 12 at the smallest
        EXPECT_LE(std::max(level->gridSize.x, level->gridSize.z), 32);
        EXPECT_LE(level->gridSize.y, 3);
        EXPECT_GE(level->bumpers.size(), 3u);
        EXPECT_LE(level->bumpers.size(), 10u);
        const glm::vec2 figureHalf = glm::vec2(level->gridSize.x, level->gridSize.z) * level->pieceSize * 0.5f;
        const glm::vec2 fieldHalf = level->fieldSize * 0.5f;
        EXPECT_LE(figureHalf.x + 1.0f, fieldHalf.x); // a ball (diameter 1) passes beside the figure
        EXPECT_LE(figureHalf.y + 1.0f, fieldHalf.y);
        for (const auto& b : level->bumpers) {
            const glm::vec2 out = glm::abs(b.position) - figureHalf;
            const float gapToFigure = std::max(out.x, out.y) - b.radius;
            EXPECT_GT(gapToFigure, 0.0f) << "a bumper at " << b.position.x << "," << b.position.y << " stands on the figure";
        }
    }
}
