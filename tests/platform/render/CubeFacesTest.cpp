#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/CubeFaces.h"

using platform::CubeFaces;

namespace {

glm::mat4 cubeAt(glm::vec3 centre, glm::vec3 size = glm::vec3(0.5f), float turnDegrees = 0.0f) {
    const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1.0f), centre), glm::radians(turnDegrees), glm::vec3(0, 1, 0));
    return glm::scale(placed, size);
}

int faces(const CubeFaces& faces, int batch = 0) { return static_cast<int>(faces.range(batch).indexCount / 6); }

// A second cube next to one at the origin, 0.5 large: which faces of the pair are drawn.
TEST(CubeFacesTest, OnlyEqualNeighboursAnEdgeApartHideTheFacesBetweenThem) {
    struct Case {
        const char* what;
        glm::mat4 second;
        int drawn;
    };
    const Case cases[] = {
        {"side by side", cubeAt({0.5f, 0, 0}), 10},
        {"on top", cubeAt({0, 0.5f, 0}), 10},
        {"behind, with float error in the placement", cubeAt({0, 0, 0.5f + 1e-6f}), 10},
        {"a gap apart", cubeAt({0.52f, 0, 0}), 12},
        {"squashed in place", cubeAt({0.5f, 0, 0}, glm::vec3(0.4f)), 12},
        {"turned", cubeAt({0.5f, 0, 0}, glm::vec3(0.5f), 30.0f), 12},
        {"corner to corner", cubeAt({0.5f, 0.5f, 0}), 12},
    };
    for (const Case& c : cases) {
        CubeFaces cubes;
        cubes.add(cubeAt({0, 0, 0}), {1, 0, 0, 1}, 0);
        cubes.add(c.second, {0, 1, 0, 1}, 0);
        cubes.build();
        EXPECT_EQ(faces(cubes), c.drawn) << c.what;
        EXPECT_EQ(cubes.vertices().size(), static_cast<std::size_t>(c.drawn) * 4) << c.what;
    }
}

TEST(CubeFacesTest, ABlockDrawsItsOutsideInWorldSpaceWithEachCubesColour) {
    CubeFaces cubes;
    for (int i = 0; i < 27; ++i)
        cubes.add(cubeAt(glm::vec3(i % 3, (i / 3) % 3, i / 9) * 0.5f + glm::vec3(10, 0, 0)), {i / 26.0f, 0, 0, 1}, 0);
    cubes.build();
    EXPECT_EQ(faces(cubes), 6 * 9);
    for (const CubeFaces::Vertex& v : cubes.vertices()) {
        // every corner drawn lies on the block's outside, its normal pointing out
        const glm::vec3 local = v.position - glm::vec3(10.5f, 0.5f, 0.5f);
        EXPECT_NEAR(std::max({std::abs(local.x), std::abs(local.y), std::abs(local.z)}), 0.75f, 1e-5f);
        EXPECT_GT(glm::dot(v.normal, local), 0.0f);
    }
    // the middle cube (number 13, red 13/26 of 255) is hidden entirely
    for (const CubeFaces::Vertex& v : cubes.vertices()) EXPECT_NE(v.color.r, 128);
}

TEST(CubeFacesTest, BatchesAreOneRunOfIndicesEachAndHideFacesAcrossEachOther) {
    CubeFaces cubes;
    cubes.add(cubeAt({0, 0, 0}), {1, 1, 1, 1}, 1);
    cubes.add(cubeAt({0.5f, 0, 0}), {1, 1, 1, 1}, 0);
    cubes.add(cubeAt({5, 0, 0}), {1, 1, 1, 1}, 1);
    cubes.build();
    EXPECT_EQ(faces(cubes, 0), 5);
    EXPECT_EQ(faces(cubes, 1), 5 + 6);
    EXPECT_EQ(cubes.range(0).firstIndex + cubes.range(0).indexCount, cubes.range(1).firstIndex);
    cubes.clear();
    EXPECT_EQ(cubes.cubeCount(), 0u);
}

} // namespace
