#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/Mesh.h"

using platform::Mesh;

namespace {

// The largest gap between a sphere of radius 0.5 and the flat triangles of `mesh`, measured at the
// middle of each triangle.
float largestGap(const Mesh& mesh) {
    float gap = 0.0f;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const glm::vec3 middle = (v[i[k]].position + v[i[k + 1]].position + v[i[k + 2]].position) / 3.0f;
        gap = std::max(gap, 0.5f - glm::length(middle));
    }
    return gap;
}

TEST(MeshLodTest, ASmallSphereIsDrawnWithFewerTrianglesThatStayWithinAPixelOfItsOutline) {
    const auto sphere = Mesh::sphere();
    EXPECT_EQ(Mesh::forSize(sphere, 400.0f), sphere) << "large: the full sphere";
    std::size_t previous = 0;
    for (float pixels : {2.0f, 8.0f, 12.0f, 20.0f, 40.0f, 400.0f}) {
        const auto& mesh = Mesh::forSize(sphere, pixels);
        EXPECT_GE(mesh->indices().size(), previous) << pixels << " pixels";
        previous = mesh->indices().size();
        EXPECT_FLOAT_EQ(mesh->radius(), 0.5f);
        // a triangle's middle lies deeper than its edges: a loose bound on the outline's error
        if (mesh != sphere) {
            EXPECT_LT(largestGap(*mesh) * pixels, 1.0f) << pixels << " pixels";
        }
    }
    EXPECT_LT(Mesh::forSize(sphere, 12.0f)->indices().size() * 3, sphere->indices().size());
    EXPECT_EQ(Mesh::forSize(Mesh::cube(), 1.0f), Mesh::cube()) << "a mesh without stand-ins";
}

// The largest gap between the round side of a cylinder of radius 0.5 and the flat side of `mesh`,
// measured at the middle of each side triangle.
float largestSideGap(const Mesh& mesh) {
    float gap = 0.0f;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const glm::vec3 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        if (a.y == b.y && b.y == c.y) continue; // a cap
        const glm::vec3 middle = (a + b + c) / 3.0f;
        gap = std::max(gap, 0.5f - glm::length(glm::vec2(middle.x, middle.z)));
    }
    return gap;
}

TEST(MeshLodTest, ASmallCylinderHasStandInsWithinAPixelOfItsRoundSide) {
    const auto cylinder = Mesh::cylinder();
    EXPECT_EQ(Mesh::forSize(cylinder, 400.0f), cylinder);
    for (float pixels : {4.0f, 10.0f, 20.0f, 30.0f}) {
        const auto& mesh = Mesh::forSize(cylinder, pixels);
        EXPECT_LT(largestSideGap(*mesh) * pixels, 1.0f) << pixels << " pixels";
        EXPECT_FLOAT_EQ(mesh->radius(), cylinder->radius()) << pixels << " pixels";
    }
    EXPECT_LT(Mesh::forSize(cylinder, 10.0f)->indices().size() * 2, cylinder->indices().size());
}

} // namespace
