/*
 * Tests a mesh builder that takes cubes and emits only the faces worth drawing. It is used in a
 * fixed order: clear, optionally choose which faces to keep, add each cube with its key, matrix,
 * colour and batch, then build. The results are read as vertices, indices and one index range per
 * batch. Some tests count faces for small layouts worked out by hand; others reuse one builder
 * over several frames and compare it with a fresh one, as reuse must never change what is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/CubeFaces.h"

using platform::CubeFaces;

namespace {

// The matrices apply from right to left: scale, then turn, then move. The centre is therefore in
// world units whatever the size.
glm::mat4 cubeAt(glm::vec3 centre, glm::vec3 size = glm::vec3(0.5f), float turnDegrees = 0.0f) {
    const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1.0f), centre), glm::radians(turnDegrees), glm::vec3(0, 1, 0));
    return glm::scale(placed, size);
}

// A face is two triangles, so six indices.
int faces(const CubeFaces& faces, int batch = 0) { return static_cast<int>(faces.range(batch).indexCount / 6); }

// The corners of the faces drawn, each once.
std::vector<CubeFaces::Vertex> drawnCorners(const CubeFaces& cubes) {
    // The two triangles of a face share two corners, so indices repeat and have to be sorted
    // before unique() can drop the duplicates. Vertices that no index uses are left out.
    std::vector<std::uint32_t> used = cubes.indices();
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::vector<CubeFaces::Vertex> out;
    for (std::uint32_t i : used) out.push_back(cubes.vertices()[i]);
    return out;
}

// A key per cube: the cubes' own numbers.
const void* key(int i) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i + 1)); }

// A second cube next to one at the origin, 0.5 large: which faces of the pair are drawn.
TEST(CubeFacesTest, OnlyEqualNeighboursAnEdgeApartHideTheFacesBetweenThem) {
    struct Case {
        const char* what;
        glm::mat4 second;
        // Two cubes have 12 faces. A hidden contact removes one face from each, which leaves 10.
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
        cubes.add(key(0), cubeAt({0, 0, 0}), {1, 0, 0, 1}, 0);
        cubes.add(key(1), c.second, {0, 1, 0, 1}, 0);
        cubes.build();
        EXPECT_EQ(faces(cubes), c.drawn) << c.what;
        // Each face has four corners of its own, even where faces meet at an edge: 10 faces give
        // 40 corners.
        EXPECT_EQ(drawnCorners(cubes).size(), static_cast<std::size_t>(c.drawn) * 4) << c.what;
    }
}

TEST(CubeFacesTest, ABlockDrawsItsOutsideInWorldSpaceWithEachCubesColour) {
    CubeFaces cubes;
    // The index counts x fastest, then y, then z, so number 13 is (1, 1, 1), the middle. Red rises
    // by 255/26, about 9.8, per cube, which gives each cube its own 8-bit value.
    for (int i = 0; i < 27; ++i)
        cubes.add(key(i), cubeAt(glm::vec3(i % 3, (i / 3) % 3, i / 9) * 0.5f + glm::vec3(10, 0, 0)), {i / 26.0f, 0, 0, 1}, 0);
    cubes.build();
    // Six sides of 3 × 3 faces: 54 of the 162 that 27 separate cubes have.
    EXPECT_EQ(faces(cubes), 6 * 9);
    for (const CubeFaces::Vertex& v : drawnCorners(cubes)) {
        // every corner drawn lies on the block's outside, its normal pointing out
        const glm::vec3 local = v.position - glm::vec3(10.5f, 0.5f, 0.5f);
        // The outer centres lie 0.5 from the block's middle and a cube reaches 0.25 further, so
        // the largest coordinate is 0.75 on each side.
        EXPECT_NEAR(std::max({std::abs(local.x), std::abs(local.y), std::abs(local.z)}), 0.75f, 1e-5f);
        EXPECT_GT(glm::dot(v.normal, local), 0.0f);
    }
    // the middle cube (number 13, red 13/26 of 255) is hidden entirely
    for (const CubeFaces::Vertex& v : drawnCorners(cubes)) EXPECT_NE(v.color.r, 128);
}

TEST(CubeFacesTest, BatchesAreOneRunOfIndicesEachAndHideFacesAcrossEachOther) {
    CubeFaces cubes;
    // The batches are added as 1, 0, 1, so build has to gather the cubes of a batch itself. Cubes
    // 0 and 1 touch across batches and lose a face each; cube 2 stands alone and keeps six.
    cubes.add(key(0), cubeAt({0, 0, 0}), {1, 1, 1, 1}, 1);
    cubes.add(key(1), cubeAt({0.5f, 0, 0}), {1, 1, 1, 1}, 0);
    cubes.add(key(2), cubeAt({5, 0, 0}), {1, 1, 1, 1}, 1);
    cubes.build();
    EXPECT_EQ(faces(cubes, 0), 5);
    EXPECT_EQ(faces(cubes, 1), 5 + 6);
    EXPECT_EQ(cubes.range(0).firstIndex + cubes.range(0).indexCount, cubes.range(1).firstIndex);
    cubes.clear();
    EXPECT_EQ(cubes.cubeCount(), 0u);
}

TEST(CubeFacesTest, AShadowMeshKeepsTheFacesTurnedFromTheLightCoveredOrNot) {
    CubeFaces cubes;
    // No component of either light is zero, so exactly one face of each opposite pair is turned
    // from it, three per cube. For the first light these are +x, -y and +z, and the +x face of
    // cube 0 is the one covered by its neighbour.
    for (const glm::vec3 light : {glm::vec3(1, -1, 0.5f), glm::vec3(-0.3f, -1, -0.2f)}) {
        cubes.clear();
        cubes.keepFacesTurnedFrom(light);
        cubes.add(key(0), cubeAt({0, 0, 0}), {1, 1, 1, 1}, 0);
        cubes.add(key(1), cubeAt({0.5f, 0, 0}), {1, 1, 1, 1}, 0);
        cubes.build();
        // three each, the face between the two as well
        EXPECT_EQ(faces(cubes), 6);
        for (const CubeFaces::Vertex& v : drawnCorners(cubes)) EXPECT_GT(glm::dot(v.normal, light), 0.0f);
    }
}

// The next frame after a block of 4 × 4 × 2 cubes: drawn as a fresh build of that frame's cubes
// would draw them, and built again only as far as it changed.
TEST(CubeFacesTest, AFrameThatChangesAFewCubesDrawsWhatAFreshBuildDraws) {
    struct Placed {
        int key;
        glm::mat4 model;
        glm::vec4 color;
    };
    std::vector<Placed> block;
    for (int i = 0; i < 32; ++i)
        block.push_back({i, cubeAt(glm::vec3(i % 4, i / 16, (i / 4) % 4) * 0.5f), {0.2f, 0.4f, 0.6f, 1}});
    // Works on a copy, so each case starts from the same untouched block.
    const auto changed = [&](const std::function<void(std::vector<Placed>&)>& change) {
        std::vector<Placed> next = block;
        change(next);
        return next;
    };
    struct Case {
        const char* what;
        std::vector<Placed> next;
        // What the second build is expected to report as changed. A new colour touches only
        // vertices, while a change in which faces show, or in the order of the cubes, touches the
        // indices as well.
        bool vertices, indices;
    };
    const Case cases[] = {
        {"nothing", block, false, false},
        {"one squashed in the middle", changed([](auto& c) { c[5].model = cubeAt(glm::vec3(1, 0, 1) * 0.5f, glm::vec3(0.4f)); }), true, true},
        {"one recoloured", changed([](auto& c) { c[6].color = {1, 0, 0, 1}; }), true, false},
        {"one falling off the top", changed([](auto& c) { c[21].model = cubeAt(glm::vec3(1, 1.3f, 1) * 0.5f); }), true, true},
        {"one moved into a gap left by another", changed([](auto& c) {
             // Cube 16 sits right on top of cube 0, so it drops into the place that cube 0 leaves
             // in the same frame.
             c[0].model = cubeAt({3, 3, 3});
             c[16].model = cubeAt({0, 0, 0});
         }),
         true, true},
        {"one gone", changed([](auto& c) { c.erase(c.begin() + 9); }), true, true},
        {"two swapped in the list", changed([](auto& c) { std::swap(c[2], c[3]); }), true, true},
    };
    for (const Case& c : cases) {
        CubeFaces kept;
        // The first pass builds the block and the second the changed frame. as_const gives both
        // pointers the same type, which the braced list needs.
        for (const std::vector<Placed>* frame : {&std::as_const(block), &c.next}) {
            kept.clear();
            for (const Placed& p : *frame) kept.add(key(p.key), p.model, p.color, 0);
            kept.build();
        }
        // The flags describe the latest build only: the first one filled the mesh, yet the case
        // "nothing" expects both to be false.
        EXPECT_EQ(kept.verticesChanged(), c.vertices) << c.what;
        EXPECT_EQ(kept.indicesChanged(), c.indices) << c.what;
        CubeFaces fresh;
        fresh.clear();
        for (const Placed& p : c.next) fresh.add(key(p.key), p.model, p.color, 0);
        fresh.build();
        // Asserted rather than expected, because the loop below indexes both vertex lists with one
        // counter.
        ASSERT_EQ(kept.vertices().size(), fresh.vertices().size()) << c.what;
        ASSERT_EQ(kept.indices(), fresh.indices()) << c.what;
        for (std::size_t i = 0; i < kept.vertices().size(); ++i) {
            EXPECT_EQ(kept.vertices()[i].position, fresh.vertices()[i].position) << c.what << ", vertex " << i;
            EXPECT_EQ(kept.vertices()[i].color, fresh.vertices()[i].color) << c.what << ", vertex " << i;
        }
    }
}

// Two cubes side by side (0.5 large, from x = −0.25 to 0.75), seen by a camera: the faces turned
// from it are left out, and when it moves the kept mesh draws what a fresh build would.
TEST(CubeFacesTest, ACameraMeshLeavesOutTheFacesTurnedFromTheCamera) {
    struct Case {
        const char* what;
        glm::vec3 eye, forward;
        bool orthographic;
        // In the first case the two tops and two fronts show, while both ends face away from an
        // eye at x = 0.25: 4 faces. Moving the eye to x = 3 adds the right end, which makes 5.
        int drawn;
    };
    const Case cases[] = {
        {"above, in front, between the two", {0.25f, 3, -4}, {0, -0.6f, 0.8f}, false, 4},
        {"off to the right", {3, 3, -4}, {-0.5f, -0.5f, 0.7f}, false, 5},
        {"level with the tops: seen edge-on, they stay", {0.25f, 0.25f, -4}, {0, 0, 1}, false, 4},
        {"orthographic, looking down to the right", {40, 40, -40}, {0.3f, -0.5f, 0.8f}, true, 5},
    };
    // Lives through all the cases, so each build starts from the mesh left by a different camera.
    CubeFaces kept;
    for (const Case& c : cases) {
        const auto build = [&](CubeFaces& cubes) {
            cubes.clear();
            // Set again after each clear and before the cubes are added.
            cubes.keepFacesSeenFrom(c.eye, c.forward, c.orthographic);
            cubes.add(key(0), cubeAt({0, 0, 0}), {1, 1, 1, 1}, 0);
            cubes.add(key(1), cubeAt({0.5f, 0, 0}), {1, 1, 1, 1}, 0);
            cubes.build();
        };
        build(kept);
        CubeFaces fresh;
        build(fresh);
        EXPECT_EQ(faces(fresh), c.drawn) << c.what;
        EXPECT_EQ(kept.indices(), fresh.indices()) << c.what;
        for (const CubeFaces::Vertex& v : drawnCorners(fresh)) {
            // In perspective the line of sight differs from corner to corner; in orthographic it
            // is the same everywhere and the eye's position plays no part.
            const glm::vec3 sight = c.orthographic ? c.forward : v.position - c.eye;
            // Faces seen edge-on give zero and are kept, so the bound allows zero and a little
            // rounding.
            EXPECT_LE(glm::dot(v.normal, sight), 1e-5f) << c.what;
        }
    }
}

} // namespace
