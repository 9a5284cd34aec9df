/*
 * Samples a texture at the point of a mesh that lies under its object's origin, and checks the
 * colour, the gradient built from it and the marker moved to the hit. Each test makes one piece
 * with a convex collider, calls getColorOfMesh itself and reads the results from the component's
 * fields. Sampling must leave the collider convex, whether it succeeds or not.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "playfield/GetMeshColorFromTexture.h"

using namespace platform;

namespace {
// A 2 × 2 tile facing up, placed so that the object's origin lies at texture coordinate
// (0.25, 0.75): texel (1, 3) of a 4 × 4 texture.
std::shared_ptr<const Mesh> offsetTile() {
    // Texture coordinates run with x and z: the origin is 0.5 of 2 units along x and 1.5 of 2
    // along z, which gives (0.25, 0.75), and times 4 texels (1, 3).
    std::vector<MeshVertex> v{{{-0.5f, 0, -1.5f}, {0, 1, 0}, {0, 0}}, {{-0.5f, 0, 0.5f}, {0, 1, 0}, {0, 1}},
                              {{1.5f, 0, 0.5f}, {0, 1, 0}, {1, 1}}, {{1.5f, 0, -1.5f}, {0, 1, 0}, {1, 0}}};
    return std::make_shared<Mesh>(std::move(v), std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
}

class GetMeshColorFromTextureTest : public ::testing::Test {
protected:
    GetMeshColorFromTexture& make(std::shared_ptr<Texture> texture) {
        GameObject& object = engine.instantiate("Piece", [&](GameObject& o) {
            auto* collider = o.addComponent<MeshCollider>();
            collider->setMesh(offsetTile());
            collider->setConvex(true);
            auto* r = o.addComponent<MeshRenderer>();
            r->setMesh(offsetTile());
            // Moves out of make's own parameter, captured by reference; a test that keeps its
            // pointer can still compare against the texture.
            r->setMaterial(std::make_shared<Material>(glm::vec4(1.0f), std::move(texture)));
            o.addComponent<GetMeshColorFromTexture>()->demo = &marker;
        }, nullptr, {3, 1, 2});
        return *object.getComponent<GetMeshColorFromTexture>();
    }

    // Declared first because the world and the marker are both built from it.
    Engine engine{1};
    PhysicsWorld world{engine};
    Transform& marker = engine.instantiate("Marker", nullptr).transform();
};
} // namespace

TEST_F(GetMeshColorFromTextureTest, ReadsTheTexelUnderTheOriginAndBuildsAGradientToGrey) {
    auto texture = std::make_shared<Texture>(4, 4, glm::u8vec4{10, 10, 10, 255});
    // The one texel that differs from the grey fill, so a flipped or shifted lookup shows up as a
    // wrong colour.
    texture->setPixel(1, 3, {1.0f, 0.0f, 0.4f, 1.0f});
    GetMeshColorFromTexture& tool = make(texture);
    ASSERT_TRUE(tool.getColorOfMesh());
    EXPECT_EQ(tool.pixelUV, glm::vec2(1.0f, 3.0f));
    // Compared with what the texture gives back, so rounding in its storage can't matter.
    EXPECT_EQ(tool.meshColor, texture->getPixel(1, 3));
    EXPECT_EQ(tool.gradient->evaluate(0.0f), tool.meshColor);
    EXPECT_EQ(tool.gradient->evaluate(1.0f), tool.lastColor);
    EXPECT_EQ(tool.hitPoint, glm::vec3(3, 1, 2));
    EXPECT_EQ(marker.position(), glm::vec3(3, 1, 2));
    EXPECT_TRUE(tool.getComponent<MeshCollider>()->convex()) << "the collider keeps its form";
}

TEST_F(GetMeshColorFromTextureTest, WithoutATextureNothingIsSampledAndTheColliderKeepsItsForm) {
    GetMeshColorFromTexture& tool = make(nullptr);
    // Compares pointers later: even an equal gradient built anew would fail.
    const std::shared_ptr<Gradient> before = tool.gradient;
    EXPECT_FALSE(tool.getColorOfMesh());
    EXPECT_EQ(tool.gradient, before);
    EXPECT_TRUE(tool.getComponent<MeshCollider>()->convex());
}
