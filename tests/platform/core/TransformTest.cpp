/*
 * Checks the rotation conventions and the parent-child arithmetic of Transform against values
 * worked out by hand, then compares kept world values with fresh products. Each Transform test
 * builds its own Engine and gets its objects from instantiate, so nothing carries over between
 * tests. The hand-worked tests compare within a tolerance through expectNear; the last test
 * demands exact equality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <glm/gtx/norm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"

using namespace platform;

namespace {
// Bounds the length of the whole difference, not each component, and a NaN fails because it is
// never less than eps. A failure is reported at this line rather than the caller's, so the printed
// vectors are what identify the check.
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_LT(glm::distance(a, b), eps) << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z << ")";
}
} // namespace

TEST(RotationTest, EulerConventionAndRoundTrip) {
    expectNear(Rotation::euler({90, 0, 0}) * Rotation::forward, {0, -1, 0}); // x turns forward down
    expectNear(Rotation::euler({0, 90, 0}) * Rotation::forward, {1, 0, 0});  // y turns it right
    expectNear(Rotation::euler({0, 0, 90}) * Rotation::right, {0, 1, 0});    // z turns right up
    // z is applied first, then x, then y
    glm::quat q = Rotation::euler({30, 40, 50});
    glm::quat manual = Rotation::euler({0, 40, 0}) * Rotation::euler({30, 0, 0}) * Rotation::euler({0, 0, 50});
    // q and -q are the same rotation, hence the abs. The dot of two unit quaternions is the cosine
    // of half the angle between them, so this bound allows about half a degree.
    EXPECT_GT(std::abs(glm::dot(q, manual)), 0.99999f);
    // Angles come back in the range given here, 350 and not -10. The 89 sits just short of x = 90,
    // where y and z can no longer be told apart.
    for (glm::vec3 e : {glm::vec3(30, 40, 50), glm::vec3(350, 10, 270), glm::vec3(0, 0, 0), glm::vec3(89, 200, 1)})
        expectNear(Rotation::eulerAngles(Rotation::euler(e)), e, 1e-2f);
}

TEST(TransformTest, HierarchyWorldValuesAndReparenting) {
    Engine engine(1);
    GameObject& parent = engine.instantiate("P", nullptr);
    GameObject& child = engine.instantiate("C", nullptr, &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), turns to (2,0,0), and
    // the parent's (10,0,0) makes it (12,0,0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    child.transform().setParent(nullptr, true); // keeps the world pose
    expectNear(child.transform().position(), {12, 0, 0});
    // With no parent left to supply the factor of 2, the child's own scale has to take it over.
    expectNear(child.transform().localScale(), {2, 2, 2});
    child.transform().setParent(&parent.transform(), false); // keeps the local pose
    // The same numbers are now relative to the parent, so the child has moved in the world:
    // (12,0,0) doubles to (24,0,0), turns to (0,0,-24) and ends at (10,0,-24).
    expectNear(child.transform().localPosition(), {12, 0, 0});
    EXPECT_EQ(child.path(), "P/C");
    EXPECT_EQ(parent.transform().find("C"), &child.transform());
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    Engine engine(1);
    Transform& t = engine.instantiate("T", nullptr).transform();
    t.setPosition({1, 2, 3});
    t.lookAt({1, 2, 10});
    expectNear(t.forward(), {0, 0, 1});
    // The argument is a world point, not a direction: from (1,2,3) this target lies 4 units along
    // x.
    t.lookAt({5, 2, 3});
    expectNear(t.forward(), {1, 0, 0});
    expectNear(t.up(), {0, 1, 0});
}

// The kept world values, however they were last brought up to date (after a move alone only the
// matrix's position column is worked out again), equal the values derived from scratch, exactly.
TEST(TransformTest, KeptWorldValuesEqualTheWholeProductAfterEveryKindOfChange) {
    Engine engine(1);
    Transform& a = engine.instantiate("A", nullptr).transform();
    Transform& b = engine.instantiate("B", nullptr, &a).transform();
    Transform& c = engine.instantiate("C", nullptr, &b).transform();
    a.setLocalPosition({1.5f, -2.25f, 3.1f});
    a.setLocalEulerAngles({10, 20, 30});
    b.setLocalPosition({0.3f, 0.7f, -1.9f});
    b.setLocalEulerAngles({-40, 15, 5});
    b.setLocalScale({1.3f, 0.8f, 2.1f});
    c.setLocalEulerAngles({0, 77, 0});
    c.setLocalScale({0.2f, 0.2f, 0.2f});
    // Goes from parent to child, so each product builds on parent values already compared. Reading
    // everything here also means that the next step starts from values that have been read, and
    // that two changes within one step have no read between them.
    const auto expectFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const Transform* t : {&a, &b, &c}) {
            const Transform* p = t->parent();
            EXPECT_EQ(t->localToWorldMatrix(), p ? p->localToWorldMatrix() * t->localMatrix() : t->localMatrix());
            EXPECT_EQ(t->rotation(), p ? p->rotation() * t->localRotation() : t->localRotation());
            EXPECT_EQ(t->lossyScale(), p ? p->lossyScale() * t->localScale() : t->localScale());
            EXPECT_EQ(t->position(), p ? p->transformPoint(t->localPosition()) : t->localPosition());
        }
    };
    // The steps run in this order on the same three objects and their effects add up, so inserting
    // or moving one changes what the later ones start from.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"built", [] {}},
        {"the leaf moves", [&] { c.setLocalPosition({0.1f, -0.6f, 4.2f}); }},
        {"the leaf moves twice", [&] { c.setLocalPosition({2, 0, 1}); c.setPosition({-3.3f, 1, 0.25f}); }},
        {"the middle moves", [&] { b.setLocalPosition({5, 5, -5}); }},
        {"the leaf moves, then turns", [&] { c.setLocalPosition({1, 1, 1}); c.setLocalEulerAngles({3, 4, 5}); }},
        {"the leaf turns, then moves", [&] { c.setLocalEulerAngles({30, 0, 9}); c.setLocalPosition({0, 2, 0}); }},
        {"the root and the leaf move", [&] { a.setLocalPosition({-7, 0, 2}); c.setLocalPosition({0.5f, 0.5f, 0.5f}); }},
        {"the middle grows, the leaf moves", [&] { b.setLocalScale({3, 1, 0.5f}); c.setLocalPosition({-1, 0, 0}); }},
        {"the leaf moves under another parent", [&] { c.setParent(&a, true); c.setLocalPosition({4, 4, 4}); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        expectFresh(name);
    }
}
