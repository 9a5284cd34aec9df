/*
 * Casts rays at single colliders and at a whole world, comparing hits with positions worked out by
 * hand. A table covers the shapes under turning and scaling, each row in its own PhysicsScene with
 * one target. The remaining tests cover what one cast cannot show: settings or transforms changed
 * between casts, the choice among several colliders, layer masks and planar rays.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/math/Rotation.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsScene.h"

using namespace platform;

namespace {
// A 2 × 2 square facing up at y = 0 whose texture coordinates run with x and z.
std::shared_ptr<const Mesh> floorTile() {
    // Both triangles are wound so that their face normal points up, which is why a ray from below
    // passes through. Texture coordinates are ((x + 1) / 2, (z + 1) / 2).
    std::vector<MeshVertex> v{{{-1, 0, -1}, {0, 1, 0}, {0, 0}}, {{-1, 0, 1}, {0, 1, 0}, {0, 1}},
                              {{1, 0, 1}, {0, 1, 0}, {1, 1}}, {{1, 0, -1}, {0, 1, 0}, {1, 0}}};
    return std::make_shared<Mesh>(std::move(v), std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
}

// Angles are in degrees. point and normal are compared only when hits is true, so missing rows
// leave them empty.
struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
    glm::vec3 scale;
    glm::vec3 euler;
    Ray ray;
    bool hits;
    glm::vec3 point;
    glm::vec3 normal;
};

// Expected points follow from half sizes. The box 2 long in x is turned to lie along z, leaving
// 0.5 on x. The sphere's radius is 0.5 · 3 = 1.5 even along z, where the scale is 1. The
// cylinder's radius is 0.5 · 2 = 1, so a ray down at x = 0.3 meets the cap and one at 1.1 passes
// the rim.
const Case kCases[] = {
    {"TurnedBox", [](GameObject& o) { o.addComponent<BoxCollider>()->setSize({2, 1, 1}); }, {1, 1, 1}, {0, 90, 0},
     {{5, 0, 0}, {-1, 0, 0}}, true, {0.5f, 0, 0}, {1, 0, 0}},
    {"SphereGrowsWithLargestScale", [](GameObject& o) { o.addComponent<SphereCollider>(); }, {1, 3, 1}, {0, 0, 0},
     {{0, 0, -5}, {0, 0, 1}}, true, {0, 0, -1.5f}, {0, 0, -1}},
    {"CylinderSide", [](GameObject& o) { o.addComponent<CylinderCollider>(); }, {2, 1, 2}, {0, 0, 0},
     {{5, 0.5f, 0}, {-1, 0, 0}}, true, {1, 0.5f, 0}, {1, 0, 0}},
    {"CylinderCap", [](GameObject& o) { o.addComponent<CylinderCollider>(); }, {2, 1, 2}, {0, 0, 0},
     {{0.3f, 5, 0}, {0, -1, 0}}, true, {0.3f, 1, 0}, {0, 1, 0}},
    {"CylinderPastItsRim", [](GameObject& o) { o.addComponent<CylinderCollider>(); }, {2, 1, 2}, {0, 0, 0},
     {{1.1f, 5, 0}, {0, -1, 0}}, false, {}, {}},
    {"ConvexMeshIsItsHull",
     [](GameObject& o) {
         // The cube's face lies 0.5 from its centre and is turned 30° about z, so along x it is
         // met at 0.5 / cos 30° = 0.577, with normal (cos 30°, sin 30°).
         auto* m = o.addComponent<MeshCollider>();
         m->setMesh(Mesh::cube());
         m->setConvex(true);
     },
     {1, 1, 1}, {0, 0, 30}, {{5, 0, 0}, {-1, 0, 0}}, true, {0.57735027f, 0, 0}, {0.8660254f, 0.5f, 0}},
    {"TrianglesFromBelowAreNotHit", [](GameObject& o) { o.addComponent<MeshCollider>()->setMesh(floorTile()); }, {1, 1, 1}, {0, 0, 0},
     {{0, -5, 0}, {0, 1, 0}}, false, {}, {}},
    // A fixed body lies at its one collider's centre, turned and scaled with the object.
    {"OffCentreBox",
     [](GameObject& o) {
         // The centre (0, 0, 1) doubles to (0, 0, 2) and turns to (2, 0, 0). The half size is now
         // 1, so the near face is at x = 3.
         auto* box = o.addComponent<BoxCollider>();
         box->setCenter({0, 0, 1});
     },
     {2, 2, 2}, {0, 90, 0}, {{5, 0, 0}, {-1, 0, 0}}, true, {3, 0, 0}, {1, 0, 0}},
    {"StartInsideMisses", [](GameObject& o) { o.addComponent<BoxCollider>(); }, {1, 1, 1}, {0, 0, 0},
     {{0, 0, 0}, {1, 0, 0}}, false, {}, {}},
};

class PhysicsColliderRaycastTest : public ::testing::TestWithParam<int> {};
} // namespace

TEST_P(PhysicsColliderRaycastTest, HitsTheTrueSurfaceOfItsOwnCollider) {
    const Case& c = kCases[GetParam()];
    PhysicsScene s;
    GameObject& o = s.engine.instantiate("Target", c.build, nullptr, glm::vec3(0.0f), Rotation::euler(c.euler));
    // Scaled only after the collider exists, so the cast must use the object's current scale and
    // not the one it was created with.
    o.transform().setLocalScale(c.scale);
    RaycastHit hit;
    const bool hits = o.getComponent<Collider>()->raycast(c.ray, 100.0f, hit);
    // Fatal, so a wrong hit or miss stops before the point and normal are compared.
    ASSERT_EQ(hits, c.hits) << c.name;
    if (!hits) return;
    EXPECT_NEAR(glm::length(hit.point - c.point), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(hit.distance, glm::length(c.point - c.ray.origin), 1e-4f) << c.name;
    EXPECT_EQ(hit.transform, &o.transform());
}

INSTANTIATE_TEST_SUITE_P(PhysicsShapes, PhysicsColliderRaycastTest, ::testing::Range(0, static_cast<int>(std::size(kCases))),
                         [](const auto& info) { return std::string(kCases[info.param].name); });

TEST(PhysicsColliderRaycast, NonConvexMeshReportsTheTextureCoordinateAndHonoursTheReach) {
    PhysicsScene s;
    GameObject& o = s.engine.instantiate("Tile", [](GameObject& g) { g.addComponent<MeshCollider>()->setMesh(floorTile()); });
    auto* mesh = o.getComponent<MeshCollider>();
    RaycastHit hit;
    // Over x = 0.5, z = -0.5 the coordinates are 1.5 / 2 = 0.75 and 0.5 / 2 = 0.25. The start is
    // 50 up, so a reach of 49 ends 1 short.
    const Ray down{{0.5f, 50.0f, -0.5f}, {0, -1, 0}};
    ASSERT_TRUE(mesh->raycast(down, 100.0f, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);
    EXPECT_FALSE(mesh->raycast(down, 49.0f, hit));
    mesh->setConvex(true); // a hull has no texture coordinates
    ASSERT_TRUE(mesh->raycast(down, 100.0f, hit));
    // hit still held 0.75 and 0.25 from the first cast, so zero shows that the field is
    // overwritten.
    EXPECT_EQ(hit.textureCoord, glm::vec2(0.0f));
    mesh->setEnabled(false);
    EXPECT_FALSE(mesh->raycast(down, 100.0f, hit));
}

TEST(PhysicsColliderRaycast, AnOffCentreColliderFollowsItsObjectMovedTurnedAndScaledByCode) {
    PhysicsScene s;
    GameObject& o = s.engine.instantiate("Target", [](GameObject& g) { g.addComponent<BoxCollider>()->setCenter({0, 0, 1}); });
    auto* box = o.getComponent<BoxCollider>();
    RaycastHit hit;
    // The front face is at 1 + 0.5 = 1.5.
    ASSERT_TRUE(box->raycast({{0, 0, 5}, {0, 0, -1}}, 100.0f, hit));
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-4f);
    // No frame is ticked between these changes and the next cast, so a ray has to see them at
    // once. The centre goes to (2, 0, -4), and with a half size of 1 the near face is at x = 3.
    o.transform().setPosition({0, 0, -4});
    o.transform().setRotation(Rotation::euler({0, 90, 0})); // its centre now lies two units along x
    o.transform().setLocalScale({2, 2, 2});
    ASSERT_TRUE(box->raycast({{5, 0, -4}, {-1, 0, 0}}, 100.0f, hit));
    EXPECT_NEAR(hit.point.x, 3.0f, 1e-4f);
    // The box now spans x from 1 to 3, so the ray that hit it before, along x = 0, finds nothing.
    EXPECT_FALSE(box->raycast({{0, 0, 5}, {0, 0, -1}}, 100.0f, hit));
}

TEST(PhysicsWorldRaycast, FindsTheNearestColliderOnTheMaskedLayersAndPlanarRaysToo) {
    PhysicsScene s;
    s.wall("Near", {3.0f, 0.0f, 0.0f}, {1, 1, 1}).setLayer(3);
    s.wall("Far", {6.0f, 0.0f, 0.0f}, {1, 1, 1}).setLayer(5);
    RaycastHit hit;
    ASSERT_TRUE(s.world.raycast({{0, 0, 0}, {1, 0, 0}}, 100.0f, hit));
    EXPECT_EQ(hit.transform->gameObject().name(), "Near");
    // Clears only bit 3, which hides Near and leaves Far, whose face is at 6 - 0.5 = 5.5.
    ASSERT_TRUE(s.world.raycast({{0, 0, 0}, {1, 0, 0}}, 100.0f, hit, ~(1u << 3)));
    EXPECT_EQ(hit.transform->gameObject().name(), "Far");
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-4f);

    // No world is passed in, yet the ray must find the walls of this scene.
    const RaycastHit2D planar = Physics2D::raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(planar);
    EXPECT_NEAR(planar.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(planar.normal.x, -1.0f, 1e-4f);
    // The share of the reach that was used: 2.5 / 10.
    EXPECT_NEAR(planar.fraction, 0.25f, 1e-4f);
    EXPECT_FALSE(Physics2D::raycast({0.0f, 0.0f}, {-1.0f, 0.0f}));
}
