#include <gtest/gtest.h>

#include "RewardField.h"
#include "platform/physics/Collision.h"
#include "platform/pool/Pool.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "playfield/Bumper.h"
#include "playfield/UI_CoinTextAnim.h"

using namespace platform;

namespace {
class BumperHit : public ::testing::Test {
protected:
    RewardField scene;
    GameObject& bumperObject = scene.bumper({5.0f, 5.0f});
    Bumper& bumper = *bumperObject.getComponent<Bumper>();

    void SetUp() override {
        scene.run(BallField::frame); // the bumper starts
        scene.drops->items = {{RewardEffectsScene::noDropItem, 1}};
    }

    // A contact begins with an object on `layer`.
    void touch(int layer) {
        GameObject& other = scene.engine.activeScene().createObject("Other");
        other.setLayer(layer);
        Collision c;
        c.gameObject = &other;
        bumper.onCollisionEnter(c);
    }

    float meshZ() const { return bumper.meshT->localPosition().z; }
};
} // namespace

// The amount shown is the money per hit (two at once show their sum); the amount credited is
// after the ledger's multipliers.
TEST_F(BumperHit, PaysTheMoneyPerHitThroughTheLedgerAndShowsThePlainAmount) {
    scene.ledger->Level_Multiplier = 3;
    scene.ledger->getStatValues();
    scene.ledger->rvMultiplierValue = 2.0f;
    scene.ledger->playerCoins = BigValue(0);
    scene.upgrades->moneyPerHit = BigValue(1500);
    const BigValue credit = BigValue(1500) * BigValue(scene.ledger->MultiplierValue) * BigValue(2.0f);
    ASSERT_GT(scene.ledger->MultiplierValue, 1.0f);

    touch(BallTemplate::ballLayer);
    touch(BallTemplate::ballLayer); // in the same frame: every contact pays
    EXPECT_EQ(scene.ledger->playerCoins, credit + credit);
    EXPECT_EQ(scene.ledger->totalCoinsEarned, credit + credit);
    Pool& texts = *scene.effects->pool_coinText;
    ASSERT_EQ(texts.spawnedCount(), 1) << "two hits at once float one sum";
    EXPECT_EQ(scene.effects->notesParent->child(0)->gameObject().getComponent<Label>()->text(), "$3k");
}

TEST_F(BumperHit, ContactsFromOtherLayersDoNothing) {
    scene.upgrades->moneyPerHit = BigValue(10);
    const BigValue before = scene.ledger->playerCoins;
    for (int layer : {0, 13, 8}) touch(layer);
    EXPECT_EQ(scene.ledger->playerCoins, before);
    EXPECT_EQ(scene.effects->pool_coinText->spawnedCount(), 0);
    EXPECT_FALSE(bumper.moveTween.isActive());
}

// The mesh pops along its local z, which the template turns to the world's up axis.
TEST_F(BumperHit, PopsUpAndSettlesBack) {
    const float restY = bumper.meshT->position().y;
    touch(BallTemplate::ballLayer);
    scene.run(0.15f);
    EXPECT_NEAR(meshZ(), bumper.targetZ, 1e-4f);
    EXPECT_NEAR(bumper.meshT->position().y, restY + bumper.targetZ - bumper.defZ, 1e-4f);
    scene.run(0.2f);
    EXPECT_FLOAT_EQ(meshZ(), bumper.defZ);
    EXPECT_FLOAT_EQ(bumper.meshT->position().y, restY);
}

// A hit during a running pop completes it (the mesh jumps to the top and its way back starts),
// then pops again from there; it still ends at rest.
TEST_F(BumperHit, AHitDuringARunningPopCompletesItFirst) {
    touch(BallTemplate::ballLayer);
    scene.run(0.05f);
    const TweenHandle first = bumper.moveTween;
    ASSERT_TRUE(first.isActive());
    ASSERT_LT(meshZ(), bumper.targetZ - 0.01f);
    touch(BallTemplate::ballLayer);
    EXPECT_FALSE(first.isActive());
    EXPECT_FLOAT_EQ(meshZ(), bumper.targetZ);
    EXPECT_TRUE(bumper.moveTween.isActive());
    EXPECT_NE(bumper.moveTween, first);
    scene.run(0.5f);
    EXPECT_FLOAT_EQ(meshZ(), bumper.defZ);
}

TEST_F(BumperHit, ConfettiHidesTheMeshAndShowsTheBursts) {
    GameObject& confetti = *bumper.bumperConfetti;
    ASSERT_FALSE(confetti.activeSelf());
    bumper.doConfettiAnim();
    EXPECT_FALSE(bumper.meshT->gameObject().activeInHierarchy());
    EXPECT_TRUE(confetti.activeInHierarchy());
    for (ParticleSystem* burst : confetti.getComponentsInChildren<ParticleSystem>()) EXPECT_GT(burst->particleCount(), 0);
}
