#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "playfield/BallSize.h"
#include "playfield/BallTemplate.h"
#include "scenes/LevelFactory.h"
#include "scenes/SceneValues.h"

// Every shipped level: it loads, its figure fits the play field with room for the balls and leaves
// the spawn point free, and its bumpers stand in the free band around the figure where the balls fly.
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
        EXPECT_LT(SceneValues::ballSpawnPosition.z, -figureHalf.y) << "the balls start inside the figure";
        for (const auto& b : level->bumpers) {
            const glm::vec2 out = glm::abs(b.position) - figureHalf;
            const float gapToFigure = std::max(out.x, out.y) - b.radius;
            EXPECT_GT(gapToFigure, 0.0f) << "a bumper at " << b.position.x << "," << b.position.y << " stands on the figure";
        }
    }
}

namespace {
// From the point p to the box |x| <= half.x, |z| <= half.y; 0 inside it.
float gapToBox(glm::vec2 p, glm::vec2 half) { return glm::length(glm::max(glm::abs(p) - half, glm::vec2(0.0f))); }

// From the point p to the nearest wall across a corner of the field.
float gapToCornerCuts(glm::vec2 p, glm::vec2 fieldHalf) {
    const float cut = SceneValues::fieldCornerCut;
    const glm::vec2 q = glm::abs(p); // the nearest cut is the one of p's own quarter
    const glm::vec2 a{fieldHalf.x - cut, fieldHalf.y}, b{fieldHalf.x, fieldHalf.y - cut};
    const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return glm::length(q - a - t * (b - a));
}
} // namespace

// A ball that meets a gap narrower than itself rattles in it and is squeezed into the wall, so
// every gap between a bumper or a cube and what else a ball bounces off is closed (the bumper
// stands against the wall) or wide enough for the largest ball.
TEST(LevelTemplatesTest, NoGapAroundABumperOrCubeIsNarrowerThanTheLargestBall) {
    platform::Engine engine(1);
    const float largest = 2.0f * BallTemplate::radius * (BallSize{}.startSize + BallSize::multiplySize * SceneValues::maxLevel_Size);
    auto open = [&](float gap) { return gap > 0.01f && gap < largest; };
    for (int n = 1; n <= 50; ++n) {
        std::string path = "Levels/Level " + std::to_string(n), error;
        auto level = LevelFactory::load(path, error);
        ASSERT_TRUE(level) << error;
        SCOPED_TRACE(path);
        const glm::vec2 fieldHalf = level->fieldSize * 0.5f;
        const glm::vec2 figureHalf = glm::vec2(level->gridSize.x, level->gridSize.z) * level->pieceSize * 0.5f;
        std::vector<std::pair<glm::vec2, glm::vec2>> cubes; // centre, half size
        for (const auto& c : level->cubes) cubes.push_back({c.position, glm::vec2(c.size * 0.5f)});
        for (std::size_t i = 0; i < level->bumpers.size(); ++i) {
            const auto& b = level->bumpers[i];
            const glm::vec2 toWalls = fieldHalf - glm::abs(b.position) - b.radius;
            EXPECT_FALSE(open(toWalls.x)) << "bumper " << i << " and a side wall";
            EXPECT_FALSE(open(toWalls.y)) << "bumper " << i << " and a far or near wall";
            EXPECT_FALSE(open(gapToCornerCuts(b.position, fieldHalf) - b.radius)) << "bumper " << i << " and a cut corner";
            EXPECT_FALSE(open(gapToBox(b.position, figureHalf) - b.radius)) << "bumper " << i << " and the figure";
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(open(glm::length(b.position - level->bumpers[j].position) - b.radius - level->bumpers[j].radius))
                    << "bumpers " << j << " and " << i;
            for (const auto& [centre, half] : cubes)
                EXPECT_FALSE(open(gapToBox(b.position - centre, half) - b.radius)) << "bumper " << i << " and a cube";
        }
        for (const auto& [centre, half] : cubes) {
            const glm::vec2 toWalls = fieldHalf - glm::abs(centre) - half;
            if (toWalls.x < 0.01f && toWalls.y < 0.01f) {
                EXPECT_GE(2.0f * half.x, SceneValues::fieldCornerCut) << "a corner cube smaller than the cut under it";
            }
            EXPECT_FALSE(open(toWalls.x) || open(toWalls.y)) << "a cube and a wall";
            EXPECT_FALSE(open(glm::length(glm::max(glm::abs(centre) - figureHalf - half, glm::vec2(0.0f))))) << "a cube and the figure";
        }
    }
}
