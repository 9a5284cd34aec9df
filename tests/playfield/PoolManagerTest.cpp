#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "RewardField.h"
#include "platform/core/SequenceRunner.h"
#include "platform/pool/IPoolable.h"
#include "platform/pool/Pool.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Label.h"
#include "playfield/RewardEffectTemplates.h"
#include "playfield/UI_CoinTextAnim.h"

using namespace platform;

namespace {
// Where each item of a pool was when it was handed out and when it came back.
struct Flights {
    std::vector<glm::vec3> spawnedAt, returnedAt;
};

class FlightProbe : public Component, public IPoolable {
public:
    Flights* flights = nullptr;
    void onSpawned() override { flights->spawnedAt.push_back(transform().position()); }
    void onDespawned() override { flights->returnedAt.push_back(transform().position()); }
};

class Effects : public ::testing::Test {
protected:
    RewardField scene;
    PoolManager& m = *scene.effects;

    // Builds the pool's items with a probe that records their flights. The items made before play
    // have no probe: they go.
    void probe(Pool& pool, void (*prefab)(GameObject&), Flights& flights) {
        pool.setPrefab([prefab, &flights](GameObject& o) {
            prefab(o);
            o.addComponent<FlightProbe>()->flights = &flights;
        });
        if (Transform* waiting = pool.container())
            for (Transform* item : waiting->children()) Object::destroy(&item->gameObject());
    }
};

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
} // namespace

TEST_F(Effects, ABundleOfNoItemsSpawnsNothingAndEndsAtOnce) {
    const std::size_t running = scene.engine.sequences().runningCount();
    for (int amount : {0, -3}) {
        m.FX_manualCollectNotesAmount = amount;
        m.FX_spawnBudleNotes({10.0f, 10.0f, 0.0f}, true);
        m.FX_spawnBudleDiamonds({0.0f, 0.0f, 0.0f}, false);
        EXPECT_EQ(scene.engine.sequences().runningCount(), running);
    }
    scene.run(1.0f);
    EXPECT_EQ(m.pool_FX_singleNote->spawnedCount() + m.pool_FX_singleDiamond->spawnedCount(), 0);
}

// One item a frame. From a world point each item is projected with the camera as it is then;
// a screen point is used as given.
TEST_F(Effects, ABundleProjectsAWorldPointForEveryItemAndKeepsAScreenPoint) {
    Flights notes;
    probe(*m.pool_FX_singleNote, RewardEffectTemplates::note, notes);
    m.FX_manualCollectNotesAmount = 4;
    const glm::vec3 world{2.0f, 0.5f, 3.0f};
    std::vector<glm::vec3> expected;
    m.FX_spawnBudleNotes(world, false);
    for (int i = 0; i < 4; ++i) {
        expected.push_back(scene.camera->worldToScreenPoint(world));
        scene.camera->transform().translate({0.5f, 0.0f, 0.0f});
        scene.run(BallField::frame);
    }
    ASSERT_EQ(notes.spawnedAt.size(), 4u);
    for (int i = 0; i < 4; ++i) expectNear(notes.spawnedAt[i], expected[i]);
    EXPECT_GT(std::abs(notes.spawnedAt[3].x - notes.spawnedAt[0].x), 10.0f);

    const glm::vec3 screen{300.0f, 500.0f, 0.0f};
    m.FX_spawnBudleNotes(screen, true);
    scene.run(0.2f);
    ASSERT_EQ(notes.spawnedAt.size(), 8u);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(notes.spawnedAt[i], screen);
}

// Each item lands where its counter is when its drop ends (a counter laid out late or moved by a
// new window size is still met). Every item then goes back to its pool.
TEST_F(Effects, BundlesLandOnTheirCountersAndReturn) {
    Flights notes, gems;
    probe(*m.pool_FX_singleNote, RewardEffectTemplates::note, notes);
    probe(*m.pool_FX_singleDiamond, RewardEffectTemplates::flyingDiamond, gems);
    m.FX_manualCollectNotesAmount = 5;
    m.FX_spawnBudleNotes({500.0f, 1500.0f, 0.0f}, true);
    m.FX_spawnBudleDiamonds({500.0f, 1500.0f, 0.0f}, true);
    const glm::vec3 movedCoins{80.0f, 1000.0f, 0.0f}, movedDiamonds{700.0f, 950.0f, 0.0f};
    scene.coins->setPosition(movedCoins);
    scene.diamonds->setPosition(movedDiamonds);
    scene.run(1.5f);
    ASSERT_EQ(notes.returnedAt.size(), 5u);
    ASSERT_EQ(gems.returnedAt.size(), 5u);
    for (glm::vec3 at : notes.returnedAt) expectNear(at, movedCoins);
    for (glm::vec3 at : gems.returnedAt) expectNear(at, movedDiamonds);
    EXPECT_EQ(m.pool_FX_singleNote->spawnedCount() + m.pool_FX_singleDiamond->spawnedCount(), 0);
}

// Arrivals while a punch runs are absorbed: a whole bundle gives one punch, and the counter ends
// at exactly its own size.
TEST_F(Effects, ArrivalsDuringAPunchAreAbsorbed) {
    std::set<std::uint64_t> punches;
    m.FX_manualCollectNotesAmount = 12;
    m.FX_spawnBudleNotes({500.0f, 1500.0f, 0.0f}, true);
    for (int i = 0; i < 120; ++i) {
        scene.run(BallField::frame);
        if (m.punchCoinsUITween.isActive()) punches.insert(m.punchCoinsUITween.id());
    }
    EXPECT_EQ(punches.size(), 1u);
    EXPECT_EQ(scene.coins->localScale(), glm::vec3(1.0f));

    const int before = scene.engine.tweens().activeCount();
    for (int i = 0; i < 5; ++i) m.do_diamondPunch();
    EXPECT_EQ(scene.engine.tweens().activeCount(), before + 1);
    scene.run(0.45f);
    EXPECT_FALSE(m.punchDiamondUITween.isActive());
    EXPECT_EQ(scene.diamonds->localScale(), glm::vec3(1.0f));
}

// A full pool takes back its oldest item for the new one: the item starts its new life clean,
// and the end of its old life (tweens, pending return) no longer touches it.
TEST_F(Effects, AFullPoolRecyclesItsOldestItemCleanly) {
    Pool& texts = *m.pool_coinText;
    texts.setCapacity(2);
    m.spawnCoinText(BigValue(1), {0.0f, 0.5f, 0.0f});
    const Ref<GameObject> oldest(&m.notesParent->child(0)->gameObject());
    scene.run(1.0f);
    m.spawnCoinText(BigValue(2), {0.0f, 0.5f, 0.0f});
    m.spawnCoinText(BigValue(3), {8.0f, 0.5f, 0.0f}); // far enough not to add to the one before
    EXPECT_EQ(texts.spawnedCount(), 2);
    EXPECT_EQ(texts.availableCount(), 0);
    ASSERT_TRUE(oldest && texts.isSpawned(*oldest));
    const Label& label = *oldest->getComponent<Label>();
    EXPECT_EQ(label.text(), "$3");
    EXPECT_FLOAT_EQ(label.color().a, 0.0f);
    EXPECT_FLOAT_EQ(oldest->transform().localScale().x, 0.1f);

    scene.run(0.5f); // past where its first life would have ended and returned it
    EXPECT_TRUE(texts.isSpawned(*oldest));
    EXPECT_FLOAT_EQ(label.color().a, 1.0f);
    scene.run(1.5f);
    EXPECT_EQ(texts.spawnedCount(), 0);
}

// Hits landing close together within the merge window float as one amount showing their sum;
// a hit past the window, or beyond the reach, floats its own.
TEST_F(Effects, CloseHitsShareOneFloatingSum) {
    Pool& texts = *m.pool_coinText;
    const glm::vec3 bumper{0.0f, 0.5f, 0.0f};
    m.spawnCoinText(BigValue(1), bumper);
    scene.run(0.1f);
    m.spawnCoinText(BigValue(2), bumper + glm::vec3(PoolManager::coinTextMergeReach * 0.9f, 0.0f, 0.0f));
    m.spawnCoinText(BigValue(4), bumper);
    ASSERT_EQ(texts.spawnedCount(), 1);
    const Label& sum = *m.notesParent->child(0)->gameObject().getComponent<Label>();
    EXPECT_EQ(sum.text(), "$7");

    m.spawnCoinText(BigValue(8), bumper + glm::vec3(PoolManager::coinTextMergeReach * 1.1f, 0.0f, 0.0f));
    EXPECT_EQ(texts.spawnedCount(), 2) << "beyond the reach";
    scene.run(static_cast<float>(PoolManager::coinTextMergeSeconds));
    m.spawnCoinText(BigValue(16), bumper);
    EXPECT_EQ(texts.spawnedCount(), 3) << "past the window";
    EXPECT_EQ(sum.text(), "$7");
}

// However many balls hit, only a few sums open at once: the later hits of a burst add to the
// nearest of them, and together the sums show every coin paid.
TEST_F(Effects, ABurstOfFarHitsOpensAFewSumsThatShowEveryCoinPaid) {
    BigValue paid;
    for (int i = 1; i <= 20; ++i) {
        m.spawnCoinText(BigValue(i), {i * 4.0f, 0.5f, 0.0f});
        paid += BigValue(i);
    }
    EXPECT_EQ(m.pool_coinText->spawnedCount(), PoolManager::coinTextsOpenAtOnce);
    BigValue shown;
    for (Transform* t : m.notesParent->children())
        if (auto* text = t->gameObject().getComponent<UI_CoinTextAnim>(); text && t->gameObject().activeSelf()) shown += text->amount();
    EXPECT_EQ(shown, paid);
}

// A text the full pool took back for a far hit no longer takes the hits of its first place.
TEST_F(Effects, ARecycledTextTakesNoHitsForItsOldPlace) {
    m.pool_coinText->setCapacity(1);
    m.spawnCoinText(BigValue(1), {0.0f, 0.5f, 0.0f});
    m.spawnCoinText(BigValue(2), {8.0f, 0.5f, 0.0f});
    m.spawnCoinText(BigValue(4), {0.0f, 0.5f, 0.0f});
    const Label& only = *m.notesParent->child(0)->gameObject().getComponent<Label>();
    EXPECT_EQ(only.text(), "$4");
}

// A frame hands out at most a cap of sparks: the first ones of the frame stay, and the next frame
// recycles as before.
TEST_F(Effects, AFrameShowsAtMostACapOfSparks) {
    Pool& sparks = *m.hitSparkPool;
    sparks.setCapacity(3);
    const auto shown = [&] {
        std::set<float> xs;
        for (GameObject* root : scene.engine.activeScene().rootObjects())
            if (root->name() == "HitSpark" && sparks.isSpawned(*root)) xs.insert(root->transform().position().x);
        return xs;
    };
    for (int i = 0; i < 5; ++i) m.spawnSpark({static_cast<float>(i), 0.5f, 0.0f});
    EXPECT_EQ(shown(), (std::set<float>{0.0f, 1.0f, 2.0f}));
    scene.run(BallField::frame);
    m.spawnSpark({9.0f, 0.5f, 0.0f});
    EXPECT_EQ(shown(), (std::set<float>{1.0f, 2.0f, 9.0f})) << "the oldest makes room";
}

TEST_F(Effects, SparksPlayAfreshWhereTheyAreSpawnedAndReturnWhenTheyStop) {
    Pool& sparks = *m.hitSparkPool;
    sparks.setCapacity(1);
    m.spawnSpark({-5.0f, 0.5f, 0.0f});
    scene.run(BallField::frame);
    m.spawnSpark({5.0f, 0.5f, 0.0f}); // takes the first back mid-burst
    ASSERT_EQ(sparks.spawnedCount(), 1);
    const auto& particles = scene.engine.activeScene().find("HitSpark")->getComponent<ParticleSystem>()->particles();
    ASSERT_FALSE(particles.empty());
    for (const Particle& p : particles) EXPECT_GT(p.position.x, 4.0f);
    scene.run(1.0f);
    EXPECT_EQ(sparks.spawnedCount(), 0);
}
