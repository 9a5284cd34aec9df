#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet/Broadphase.h"
#include "physics/bullet/LayerFilter.h"

using namespace platform;

namespace {
constexpr int kLayer = 0;

// A broadphase on its own, with the layer filter the simulation gives it, and proxies made from
// their centres and half sizes.
class BroadphaseTest : public ::testing::Test {
protected:
    BroadphaseTest() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }

    btBroadphaseProxy* add(const btVector3& centre, const btVector3& half, bool moving) {
        return broadphase.createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE, nullptr, LayerFilter::groupOf(kLayer, !moving),
                                      filter.maskOf(kLayer), &dispatcher);
    }
    btBroadphaseProxy* ball(const btVector3& centre, float radius = 0.5f) { return add(centre, btVector3(radius, radius, radius), true); }
    btBroadphaseProxy* piece(const btVector3& centre) { return add(centre, btVector3(0.25f, 0.25f, 0.25f), false); }
    void moveTo(btBroadphaseProxy* p, const btVector3& centre) {
        const btVector3 half = (p->m_aabbMax - p->m_aabbMin) * 0.5f;
        broadphase.setAabb(p, centre - half, centre + half, &dispatcher);
    }
    bool paired(btBroadphaseProxy* a, btBroadphaseProxy* b) { return broadphase.getOverlappingPairCache()->findPair(a, b) != nullptr; }
    int pairs() { return broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }
    // The pairs of two moving proxies, by unique ids, lower first.
    std::vector<std::pair<int, int>> movingPairs() {
        std::vector<std::pair<int, int>> found;
        broadphase.forEachMovingPair([&](const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
            found.emplace_back(std::min(a.m_uniqueId, b.m_uniqueId), std::max(a.m_uniqueId, b.m_uniqueId));
        });
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::pair<int, int> idsOf(const btBroadphaseProxy* a, const btBroadphaseProxy* b) { return {a->m_uniqueId, b->m_uniqueId}; }

    // Every proxy the box query reports, by unique id.
    std::vector<int> inBox(const btVector3& low, const btVector3& high) {
        struct Found final : btBroadphaseAabbCallback {
            std::vector<int> ids;
            bool process(const btBroadphaseProxy* proxy) override {
                ids.push_back(proxy->m_uniqueId);
                return true;
            }
        } found;
        broadphase.aabbTest(low, high, found);
        std::sort(found.ids.begin(), found.ids.end());
        return found.ids;
    }
    // Every proxy whose bounds the ray meets, by unique id, in the order the broadphase gave them.
    std::vector<int> alongRay(const btVector3& from, const btVector3& to) {
        struct Found final : btBroadphaseRayCallback {
            std::vector<int> ids;
            bool process(const btBroadphaseProxy* proxy) override {
                ids.push_back(proxy->m_uniqueId);
                return true;
            }
        } found;
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            found.m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            found.m_signs[i] = found.m_rayDirectionInverse[i] < 0;
        }
        found.m_lambda_max = (to - from).length();
        broadphase.rayTest(from, to, found);
        return found.ids;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    LayerFilter filter;
    Broadphase broadphase;
};
} // namespace

TEST_F(BroadphaseTest, AMovingBodyFindsAndLosesItsPairsAsItsBoundsMove) {
    btBroadphaseProxy* a = piece({0, 0, 0});
    btBroadphaseProxy* b = piece({0.5f, 0, 0});
    btBroadphaseProxy* moving = ball({5, 0, 0});
    EXPECT_EQ(pairs(), 0); // two still pieces, though they touch, never pair

    moveTo(moving, {0.5f, 0.6f, 0});
    EXPECT_TRUE(paired(moving, a));
    EXPECT_TRUE(paired(moving, b));
    EXPECT_EQ(pairs(), 2);

    // A small step stays within the fattened bounds: the pairs stay as they are.
    moveTo(moving, {0.52f, 0.6f, 0});
    EXPECT_EQ(pairs(), 2);

    // Once its bounds leave the fattened ones, pairs it no longer overlaps go.
    moveTo(moving, {2.2f, 0.6f, 0});
    EXPECT_FALSE(paired(moving, a));
    EXPECT_FALSE(paired(moving, b));
    EXPECT_EQ(pairs(), 0);
}

TEST_F(BroadphaseTest, MovingBodiesPairWithEachOther) {
    btBroadphaseProxy* a = ball({0, 0, 0});
    btBroadphaseProxy* b = ball({0.9f, 0, 0}); // created overlapping a
    EXPECT_TRUE(paired(a, b));
    btBroadphaseProxy* c = ball({10, 0, 0});
    moveTo(c, {0.5f, 0.8f, 0}); // moved into both
    EXPECT_TRUE(paired(c, a));
    EXPECT_TRUE(paired(c, b));
    moveTo(a, {-10, 0, 0});
    EXPECT_FALSE(paired(a, b));
    EXPECT_FALSE(paired(a, c));
    EXPECT_TRUE(paired(b, c));
}

TEST_F(BroadphaseTest, ARemovedProxyLeavesNoPairAndTheOthersKeepTheirs) {
    btBroadphaseProxy* floor = add({0, -1, 0}, {50, 0.5f, 50}, false);
    std::vector<btBroadphaseProxy*> balls;
    for (int i = 0; i < 4; ++i) balls.push_back(ball({static_cast<float>(i) * 0.8f, -0.2f, 0}));
    EXPECT_EQ(pairs(), 4 + 3); // each on the floor, and each with its neighbour

    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(movingPairs(), (Pairs{idsOf(balls[0], balls[1]), idsOf(balls[1], balls[2]), idsOf(balls[2], balls[3])}));

    broadphase.destroyProxy(balls[1], &dispatcher);
    EXPECT_EQ(pairs(), 3 + 1);
    EXPECT_TRUE(paired(balls[2], balls[3]));
    EXPECT_EQ(movingPairs(), Pairs{idsOf(balls[2], balls[3])});
    for (btBroadphaseProxy* b : {balls[0], balls[2], balls[3]}) EXPECT_TRUE(paired(b, floor));

    // The freed proxy comes back as a new one that knows nothing of the old pairs.
    btBroadphaseProxy* again = ball({30, 5, 30});
    EXPECT_EQ(pairs(), 4);
    broadphase.destroyProxy(floor, &dispatcher);
    EXPECT_EQ(pairs(), 1);
    for (btBroadphaseProxy* b : {balls[0], balls[2], balls[3], again}) broadphase.destroyProxy(b, &dispatcher);
    EXPECT_EQ(pairs(), 0);
    EXPECT_TRUE(inBox({-100, -100, -100}, {100, 100, 100}).empty());
}

TEST_F(BroadphaseTest, ABodyComingToRestDropsItsStillPairsAndMeetsThemAgainWhenItMoves) {
    btBroadphaseProxy* below = piece({0, 0, 0});
    btBroadphaseProxy* body = add({0, 0.5f, 0}, {0.25f, 0.25f, 0.25f}, true);
    btBroadphaseProxy* other = ball({0, 1.2f, 0});
    EXPECT_TRUE(paired(body, below));
    EXPECT_TRUE(paired(body, other));
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(movingPairs(), Pairs{idsOf(body, other)});

    broadphase.regroup(body, LayerFilter::groupOf(kLayer, true), &dispatcher);
    EXPECT_FALSE(paired(body, below)); // still against still
    EXPECT_TRUE(paired(body, other));  // the moving ball still meets it
    EXPECT_TRUE(movingPairs().empty()); // but joins no island with it
    moveTo(other, {0, 3, 0});
    EXPECT_EQ(pairs(), 0);
    moveTo(other, {0, 1.2f, 0});
    EXPECT_TRUE(paired(body, other)); // found among the still ones

    broadphase.regroup(body, LayerFilter::groupOf(kLayer, false), &dispatcher);
    EXPECT_TRUE(paired(body, below));
    EXPECT_TRUE(paired(body, other));
    EXPECT_EQ(movingPairs(), Pairs{idsOf(body, other)});
}

TEST_F(BroadphaseTest, BoxAndRayQueriesFindStillMovingAndLargeProxies) {
    const int floor = add({0, -1, 0}, {50, 0.5f, 50}, false)->m_uniqueId;
    const int near = piece({2, 0, 0})->m_uniqueId;
    const int far = piece({40, 0, 0})->m_uniqueId;
    btBroadphaseProxy* moving = ball({20, 0, 0});
    const int flying = moving->m_uniqueId;
    piece({2, 0, 10}); // off the ray and out of the box

    EXPECT_EQ(inBox({1, -0.2f, -1}, {3, 0.2f, 1}), (std::vector<int>{near}));
    EXPECT_EQ(inBox({-1, -2, -1}, {1, -0.9f, 1}), (std::vector<int>{floor}));
    // A box query reports a moving body by its true bounds, not its fattened ones.
    EXPECT_TRUE(inBox({20.52f, -0.1f, -0.1f}, {21, 0.1f, 0.1f}).empty());
    EXPECT_EQ(inBox({20.4f, -0.1f, -0.1f}, {21, 0.1f, 0.1f}), (std::vector<int>{flying}));

    // Along the ray the nearer proxies come first.
    EXPECT_EQ(alongRay({-5, 0, 0}, {60, 0, 0}), (std::vector<int>{near, flying, far}));
    EXPECT_EQ(alongRay({60, 0, 0}, {-5, 0, 0}), (std::vector<int>{far, flying, near}));
    EXPECT_EQ(alongRay({30, 5, 0}, {30, -5, 0}), (std::vector<int>{floor}));
    EXPECT_EQ(alongRay({-5, 0, 0}, {10, 0, 0}), (std::vector<int>{near}));
    moveTo(moving, {5, 0, 0});
    EXPECT_EQ(alongRay({-5, 0, 0}, {10, 0, 0}), (std::vector<int>{near, flying}));
    EXPECT_TRUE(alongRay({-5, 3, 0}, {60, 3, 0}).empty());
}

// Many bodies of several sizes wander among still pieces and a floor: after every move the pairs
// are exactly those whose bounds overlap (a moving body's fattened ones) and the filter allows,
// and two broadphases fed the same moves hold the same pairs in the same order.
TEST_F(BroadphaseTest, PairsMatchAllOverlapsAndRepeatInTheSameOrder) {
    Broadphase twin;
    twin.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    struct Body {
        btBroadphaseProxy* proxy;
        btBroadphaseProxy* twin;
        btVector3 centre;
        btVector3 half;
        btVector3 velocity;
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Body> bodies;
    auto make = [&](const btVector3& centre, const btVector3& half, bool moving) {
        const int group = LayerFilter::groupOf(kLayer, !moving);
        Body b{broadphase.createProxy(centre - half, centre + half, 0, nullptr, group, filter.maskOf(kLayer), &dispatcher),
               twin.createProxy(centre - half, centre + half, 0, nullptr, group, filter.maskOf(kLayer), &dispatcher), centre, half,
               moving ? btVector3(unit(random), unit(random), unit(random)) * 0.3f : btVector3(0, 0, 0)};
        bodies.push_back(b);
    };
    make({0, -1, 0}, {12, 0.5f, 12}, false);
    for (int x = -4; x < 4; ++x)
        for (int z = -4; z < 4; ++z) make({x * 0.5f, 0, z * 0.5f}, {0.27f, 0.27f, 0.27f}, false);
    for (int i = 0; i < 40; ++i) {
        const float size = i % 5 == 0 ? 1.2f : i % 2 == 0 ? 0.5f : 0.2f;
        make({unit(random) * 6, unit(random) * 2, unit(random) * 6}, {size, size, size}, true);
    }

    const auto overlap = [](const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
        return TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax);
    };
    for (int step = 0; step < 200; ++step) {
        for (Body& b : bodies) {
            if (b.velocity.isZero()) continue;
            b.centre += b.velocity;
            for (int i = 0; i < 3; ++i)
                if (std::abs(b.centre[i]) > 6) b.velocity[i] = -b.velocity[i];
            broadphase.setAabb(b.proxy, b.centre - b.half, b.centre + b.half, &dispatcher);
            twin.setAabb(b.twin, b.centre - b.half, b.centre + b.half, &dispatcher);
        }
        if (step == 100) { // some come to rest, one goes
            for (int i = 70; i < 80; ++i) {
                broadphase.regroup(bodies[i].proxy, LayerFilter::groupOf(kLayer, true), &dispatcher);
                twin.regroup(bodies[i].twin, LayerFilter::groupOf(kLayer, true), &dispatcher);
                bodies[i].velocity.setZero();
            }
            broadphase.destroyProxy(bodies[90].proxy, &dispatcher);
            twin.destroyProxy(bodies[90].twin, &dispatcher);
            bodies.erase(bodies.begin() + 90);
        }
        // Every overlap of true bounds is a pair, unless both cannot move.
        for (std::size_t i = 0; i < bodies.size(); ++i)
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                const bool bothStill = LayerFilter::cannotMove(bodies[i].proxy->m_collisionFilterGroup) &&
                                       LayerFilter::cannotMove(bodies[j].proxy->m_collisionFilterGroup);
                if (!bothStill && overlap(bodies[i].proxy, bodies[j].proxy)) {
                    ASSERT_TRUE(paired(bodies[i].proxy, bodies[j].proxy)) << "step " << step << ": " << i << " and " << j;
                }
                if (bothStill) {
                    ASSERT_FALSE(paired(bodies[i].proxy, bodies[j].proxy)) << "step " << step;
                }
            }
        const btBroadphasePairArray& mine = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        const btBroadphasePairArray& theirs = twin.getOverlappingPairCache()->getOverlappingPairArray();
        ASSERT_EQ(mine.size(), theirs.size()) << "step " << step;
        for (int k = 0; k < mine.size(); ++k) {
            ASSERT_EQ(mine[k].m_pProxy0->m_uniqueId, theirs[k].m_pProxy0->m_uniqueId) << "step " << step;
            ASSERT_EQ(mine[k].m_pProxy1->m_uniqueId, theirs[k].m_pProxy1->m_uniqueId) << "step " << step;
        }
    }
    // Pairs never outlive the overlap of fattened bounds: far apart, nothing is paired.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const btVector3 away(100.0f * static_cast<float>(i + 1), 0, 0);
        broadphase.setAabb(bodies[i].proxy, away - bodies[i].half, away + bodies[i].half, &dispatcher);
    }
    EXPECT_EQ(pairs(), 0);
    for (Body& b : bodies) {
        broadphase.destroyProxy(b.proxy, &dispatcher);
        twin.destroyProxy(b.twin, &dispatcher);
    }
}
