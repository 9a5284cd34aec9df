#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RewardField.h"
#include "platform/core/SequenceRunner.h"
#include "platform/physics/Collision.h"
#include "platform/pool/Pool.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

namespace {
// Plays the other callers of the effects on every bumper hit: a spark at the contact and, every
// tenth hit, a puff of smoke, as the pieces of a figure would.
class PieceStandIn : public Component {
public:
    static inline int hits = 0;
    void onCollisionEnter(const Collision& c) override {
        if (c.gameObject == nullptr || c.gameObject->layer() != BallTemplate::ballLayer) return;
        const glm::vec3 at = c.contacts.empty() ? transform().position() : c.contacts.front().point;
        PoolManager::Instance->spawnSpark(at);
        if (++hits % 10 == 0) PoolManager::Instance->spawnSmoke(at);
    }
};

int sumOfCaps(const std::vector<Pool*>& pools) {
    int sum = 0;
    for (const Pool* p : pools) sum += p->capacity();
    return sum;
}
} // namespace

// Ten minutes of play with 30 balls on 8 bumpers, bundles of notes and diamonds every few
// seconds as rewards would start them: the effects never outgrow their pools, and once play
// stops every effect goes back and nothing is left animating.
TEST(RewardSoak, TenMinutesOfThirtyBallsOnEightBumpersStayBoundedAndDrainToZero) {
    RewardField scene;
    PoolManager& m = *scene.effects;
    const std::vector<Pool*> pools{m.pool_coinText, m.diamondPool, m.pool_FX_singleNote, m.pool_FX_singleDiamond,
                                   m.hitSparkPool, m.hitSmokePool};
    const glm::vec2 spots[] = {{-6, -6}, {0, -6}, {6, -6}, {-6, 0}, {6, 0}, {-6, 6}, {0, 6}, {6, 6}};
    for (glm::vec2 at : spots) scene.bumper(at, 0.9f).addComponent<PieceStandIn>();
    PieceStandIn::hits = 0;
    scene.ledger->Level_ballAmount = 30;
    scene.ledger->Level_ballSpeed = 20;
    scene.ledger->Level_DiamondChance = 5;
    scene.ledger->getStatValues();
    scene.upgrades->doStart();
    ASSERT_EQ(scene.field.activeBalls().size(), 30u);

    const std::size_t objectsAtStart = scene.engine.activeScene().objectCount();
    const int itemBound = sumOfCaps(pools);
    std::size_t mostObjects = 0;
    const int frames = static_cast<int>(600.0f / BallField::frame);
    for (int f = 0; f < frames; ++f) {
        if (f % 300 == 0) m.FX_spawnBudleNotes({540.0f, 1200.0f, 0.0f}, true);
        if (f % 420 == 0) m.FX_spawnBudleDiamonds({1.0f, 0.5f, 1.0f}, false);
        scene.engine.tick(BallField::frame);
        mostObjects = std::max(mostObjects, scene.engine.activeScene().objectCount());
        for (const Pool* p : pools) ASSERT_LE(p->spawnedCount() + p->availableCount(), p->capacity()) << p->name();
    }
    EXPECT_LE(mostObjects, objectsAtStart + static_cast<std::size_t>(itemBound));
    EXPECT_GT(PieceStandIn::hits, 6000); // the balls really played: some ten hits a second at least
    EXPECT_GT(scene.ledger->playerDiamonds, BigValue(0));

    scene.field.spawner->despawnAllBalls();
    scene.run(3.0f);
    for (const Pool* p : pools) EXPECT_EQ(p->spawnedCount(), 0) << p->name();
    EXPECT_EQ(scene.engine.tweens().activeCount(), 0);
}
