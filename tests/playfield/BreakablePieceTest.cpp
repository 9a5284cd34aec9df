/*
 * Checks the life of a breakable piece: the health and colour it starts with, damage, the squash
 * on a hit, death and the fall of whatever rested on it. Most hits are handed straight to
 * onCollisionEnter with a made-up contact, which keeps them independent of the physics; the last
 * test sends a real ball instead. Pieces take their health when they start, so custom values are
 * set before the first frame is run and damage is dealt after it. The scene's piece counter is
 * read alongside to see that each death counts once.
 */
#include <gtest/gtest.h>

#include "TargetScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

namespace {
glm::vec4 shown(const BreakablePiece& piece) { return piece.getComponent<MeshRenderer>()->color(); }

void expectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}
} // namespace

TEST(BreakablePiece, StartsWithTheLevelHealthAndShowsTheSharedLevelGradientAtOne) {
    TargetScene scene;
    BreakablePiece& a = scene.piece(0, 0);
    BreakablePiece& b = scene.piece(1, 0);
    scene.run(1);
    EXPECT_EQ(a.maxHealth, scene.upgrades->getCubeHealth());
    EXPECT_EQ(a.health, a.maxHealth);
    // Compares the gradient objects, not their colours: both pieces must point at the scene's one
    // gradient.
    EXPECT_EQ(a.healthGradient, scene.gradient->gradient);
    EXPECT_EQ(b.healthGradient, a.healthGradient);
    expectColor(shown(a), scene.gradient->gradient->evaluate(1.0f));
    EXPECT_EQ(scene.pieces->TotalPieces, 2);
}

TEST(BreakablePiece, CustomHealthReplacesTheLevelHealth) {
    TargetScene scene;
    BreakablePiece& piece = scene.piece(0, 0);
    // Has to be set before the first frame, in which the piece fills its health.
    piece.customHealth = true;
    piece.customMaxHealth = BigValue(3);
    scene.run(1);
    EXPECT_EQ(piece.health, BigValue(3));
}

TEST(BreakablePiece, DamageToExactlyZeroKillsNeverGoesBelowAndShowsTheColourAtOneHundredth) {
    TargetScene scene;
    BreakablePiece& exact = scene.piece(0, 0);
    BreakablePiece& over = scene.piece(1, 0);
    scene.run(1);
    exact.doDamage(exact.maxHealth);
    // Three times the full health would leave a negative rest, so this piece shows that health
    // stops at zero just as it does for the exact hit.
    over.doDamage(over.maxHealth * BigValue(3));
    for (BreakablePiece* p : {&exact, &over}) {
        EXPECT_TRUE(p->isDead);
        EXPECT_EQ(p->health, BigValue());
        // A dead piece is coloured from 0.01 on the gradient, not from 0, although its health is
        // zero.
        expectColor(shown(*p), scene.gradient->gradient->evaluate(0.01f));
    }
    EXPECT_EQ(scene.pieces->currentPieceProgress, 2);
    // The cast drops any part of a frame, so the 2 added frames carry the run at least one whole
    // frame past the delay, by which time both pieces have left the figure.
    scene.run(int(BreakablePiece::deathDelay / TargetScene::frame) + 2);
    EXPECT_EQ(scene.figure->transform().childCount(), 1u); // only the support is left
}

TEST(BreakablePiece, OnlyBallContactsDamageAndADeadPieceIgnoresThemAll) {
    TargetScene scene;
    BreakablePiece& piece = scene.piece(0, 0);
    GameObject& wall = scene.engine.activeScene().createObject("Wall");
    scene.run(1);
    const BigValue full = piece.health;

    piece.onCollisionEnter(TargetScene::contactWith(wall));
    EXPECT_EQ(piece.health, full);
    // A contact that is not a ball's must not start the squash either, not just spare the health.
    EXPECT_FALSE(scene.engine.tweens().isTweening(&piece.transform()));

    piece.onCollisionEnter(TargetScene::contactWith(*scene.ball));
    EXPECT_EQ(piece.health, full - scene.upgrades->getBallDamage());

    piece.doDead();
    // The repeated call, like the hit and the damage after it, must change nothing: progress stays
    // at 1 and health at zero.
    piece.doDead();
    piece.onCollisionEnter(TargetScene::contactWith(*scene.ball));
    piece.doDamage(BigValue(1));
    EXPECT_EQ(piece.health, BigValue());
    EXPECT_EQ(scene.pieces->currentPieceProgress, 1);
}

// The first squash jumps to its end and hands over to its return tween; a new squash starts.
TEST(BreakablePiece, ASecondHitCompletesTheFirstSquashAtOnce) {
    TargetScene scene;
    BreakablePiece& piece = scene.piece(0, 0);
    piece.customHealth = true;
    // Large enough that two hits do not kill the piece, which would cut the squash short.
    piece.customMaxHealth = BigValue(1e9);
    scene.run(1);
    piece.onCollisionEnter(TargetScene::contactWith(*scene.ball));
    scene.run(1);
    // Keeps the handle of the running squash, since the second hit replaces the one stored in the
    // piece.
    const TweenHandle first = piece.moveTween;
    piece.onCollisionEnter(TargetScene::contactWith(*scene.ball));
    EXPECT_FALSE(first.isActive());
    EXPECT_NE(piece.moveTween, first);
    // No frame has run since the second hit, so the scale can only be at its target because the
    // first squash was completed inside that call.
    EXPECT_EQ(piece.transform().localScale(), piece.targetScale);
    EXPECT_EQ(piece.targetScale, glm::vec3(TargetScene::pieceSize - piece.addTargetScale));
    scene.run(60);
    EXPECT_EQ(piece.transform().localScale(), piece.defScale);
}

TEST(BreakablePiece, APieceThatFallsToMinusFiftyCountsAsBroken) {
    TargetScene scene;
    BreakablePiece& piece = scene.piece(0, 0);
    scene.run(1);
    piece.transform().setPosition({0.0f, -50.0f, 0.0f});
    scene.run(1);
    EXPECT_TRUE(piece.isDead);
    EXPECT_EQ(scene.pieces->currentPieceProgress, 1);
}

TEST(BreakablePiece, APieceRestingOnAnotherFallsOntoTheSupportWhenTheLowerOneBreaks) {
    TargetScene scene;
    BreakablePiece& lower = scene.piece(0, 0);
    BreakablePiece& upper = scene.piece(0, 1);
    BreakablePiece& neighbour = scene.piece(1, 0);
    scene.run(60);
    const float restY = lower.transform().position().y;
    // Pieces stand on a support whose top is at y = 0, so a centre rests at half a piece size and
    // the one above it at one and a half.
    EXPECT_NEAR(restY, TargetScene::pieceSize * 0.5f, 0.02f);
    EXPECT_NEAR(upper.transform().position().y, TargetScene::pieceSize * 1.5f, 0.02f);

    lower.doDead();
    // Long enough for the broken piece to go and for the upper one to drop a whole piece size,
    // from 1.5 to 0.5 of it.
    scene.run(90);
    EXPECT_NEAR(upper.transform().position().y, restY, 0.02f);
    EXPECT_NEAR(upper.transform().position().x, 0.0f, 1e-4f);
    // The column beside it must not be disturbed by the break.
    EXPECT_NEAR(neighbour.transform().position().y, restY, 0.02f);
    EXPECT_FALSE(upper.isDead);
}

TEST(BreakablePiece, SetGradientRunsFromTheLightGreyToTheSampledColour) {
    TargetScene scene;
    BreakablePiece& piece = scene.piece(0, 0);
    piece.setGradient({0.1f, 0.5f, 0.9f, 1.0f});
    expectColor(piece.healthGradient->evaluate(0.0f), piece.lastColor);
    expectColor(piece.healthGradient->evaluate(1.0f), {0.1f, 0.5f, 0.9f, 1.0f});
    // One key for each end of the gradient; the test stops here if the count is off.
    ASSERT_EQ(piece.colorKey.size(), 2u);
    EXPECT_EQ(piece.alphaKey.size(), 2u);
}

// Pieces of one colour share a gradient; any other colour, or another starting grey, has its own.
TEST(BreakablePiece, PiecesOfOneColourShareTheirGradientAndOthersKeepTheirOwn) {
    TargetScene scene;
    BreakablePiece& a = scene.piece(0, 0);
    BreakablePiece& b = scene.piece(1, 0);
    BreakablePiece& c = scene.piece(2, 0);
    const glm::vec4 blue{0.1f, 0.5f, 0.9f, 1.0f}, red{0.9f, 0.1f, 0.1f, 1.0f};
    a.setGradient(blue);
    b.setGradient(blue);
    EXPECT_EQ(a.healthGradient, b.healthGradient);
    // The starting grey is part of what makes a gradient shareable: c asks for the same blue as a
    // and b but must not receive theirs.
    c.lastColor = {0.3f, 0.3f, 0.3f, 1.0f};
    c.setGradient(blue);
    expectColor(c.healthGradient->evaluate(0.0f), c.lastColor);
    // The new colour must not be written into the gradient b shared with a. If it were, setting a
    // to blue again would leave the two showing one colour, and a check below would fail.
    b.setGradient(red);
    expectColor(b.healthGradient->evaluate(1.0f), red);
    a.setGradient(blue);
    expectColor(a.healthGradient->evaluate(0.0f), a.lastColor);
    expectColor(a.healthGradient->evaluate(1.0f), blue);
    expectColor(b.healthGradient->evaluate(1.0f), red);
}

// Through the physics: a ball flying into a piece begins one contact, so it deals one damage.
TEST(BreakablePiece, ABallFlyingIntoAPieceDamagesItOnce) {
    TargetScene scene;
    BreakablePiece& piece = scene.piece(0, 0);
    piece.customHealth = true;
    piece.customMaxHealth = BigValue(1e9);
    GameObject& ball = scene.engine.activeScene().createObject("Flying ball");
    ball.setLayer(7);
    // Level with the piece's centre and, with gravity off, flying straight along x into its side.
    ball.transform().setPosition({-3.0f, TargetScene::pieceSize * 0.5f, 0.0f});
    ball.transform().setLocalScale(glm::vec3(0.5f));
    auto* body = ball.addComponent<Rigidbody>();
    body->setUseGravity(false);
    ball.addComponent<SphereCollider>();
    scene.engine.wake(ball);
    // Lets the piece start and take its custom health before the ball is set moving.
    scene.run(1);
    body->setVelocity({6.0f, 0.0f, 0.0f});
    scene.run(60);
    // The health must be short by exactly one ball's damage: a second contact, or damage repeated
    // while the two touch, would take off more.
    EXPECT_EQ(piece.health, BigValue(1e9) - scene.upgrades->getBallDamage());
}
