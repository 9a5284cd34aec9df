/*
 * Checks what a cube does when hit: it shows its health, pays its diamonds and mission count once,
 * and restarts its hit animations on a new hit. The fixture wakes the missions first, then builds
 * and wakes the cube and runs a frame, so each test starts with a live cube. Damage reaches it by
 * direct calls or by a contact with the scene's ball.
 */
#include <gtest/gtest.h>

#include "TargetScene.h"
#include "economy/ExtensionMethods.h"
#include "missions/MissionManager.h"
#include "missions/Mission_missionTemplate.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Label.h"
#include "playfield/Cube.h"
#include "playfield/CubeTemplate.h"

using namespace platform;

namespace {
class CubeTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& missions = scene.engine.activeScene().createObject("Missions");
        manager = missions.addComponent<MissionManager>();
        destroyCubes = missions.addComponent<Mission_missionTemplate>();
        // Linked before the wake below, so the counter is already in place when the manager
        // awakens.
        manager->mission_DestroyCubes = destroyCubes;
        scene.engine.wake(missions);
        cube = CubeTemplate::build(*scene.figure, "Cube 1", {0.0f, 0.0f, 0.0f}, 1.0f, {0.3f, 0.8f, 0.4f}).getComponent<Cube>();
        scene.engine.wake(cube->gameObject());
        scene.run(1);
    }

    TargetScene scene;
    MissionManager* manager = nullptr;
    Mission_missionTemplate* destroyCubes = nullptr;
    Cube* cube = nullptr;
};
} // namespace

TEST_F(CubeTest, ShowsItsHealthAndIsNoPartOfTheFigureProgress) {
    EXPECT_EQ(cube->health, scene.upgrades->getCubeHealth());
    EXPECT_EQ(cube->healthText->text(), ExtensionMethods::ScoreShowNoDollar(cube->health));
    EXPECT_EQ(scene.pieces->TotalPieces, 0);
}

TEST_F(CubeTest, PaysExactlyTenDiamondsAndCountsOnceHoweverOftenItIsBroken) {
    const BigValue before = scene.ledger->playerDiamonds;
    // Five times the health kills at once; the three calls after it reach a cube already dead and
    // must add neither diamonds nor count.
    cube->doDamage(cube->health * BigValue(5));
    cube->onCollisionEnter(TargetScene::contactWith(*scene.ball));
    cube->doDamage(BigValue(1));
    cube->doDead();
    EXPECT_EQ(scene.ledger->playerDiamonds, before + BigValue(10));
    EXPECT_EQ(destroyCubes->currentAmount, BigValue(1));
    EXPECT_EQ(cube->healthText->text(), "0");
    // The cast cuts off a part frame, so two more frames carry the run past the delay.
    scene.run(int(Cube::deathDelay / TargetScene::frame) + 2);
    EXPECT_EQ(scene.engine.activeScene().find("Cube 1"), nullptr);
}

// Both the swell of the mesh and the jump of the number finish at once when the next hit comes.
TEST_F(CubeTest, ASecondHitCompletesTheSwellAndTheTextPunch) {
    Transform& text = cube->healthText->transform();
    const glm::vec3 textRest = text.localPosition();
    cube->onCollisionEnter(TargetScene::contactWith(*scene.ball));
    scene.run(3);
    // Copies keep hold of the first hit's tweens even if the next hit puts new ones in the fields.
    const TweenHandle swell = cube->moveTween, punch = cube->textTween;
    // Without this, tweens that had already ended would let the checks below pass.
    ASSERT_TRUE(swell.isActive() && punch.isActive());
    cube->onCollisionEnter(TargetScene::contactWith(*scene.ball));
    EXPECT_FALSE(swell.isActive());
    EXPECT_FALSE(punch.isActive());
    EXPECT_EQ(cube->meshT->localScale(), cube->targetScale);
    EXPECT_EQ(text.localPosition(), textRest);
    // Two hits still aim at one step above 1, so swells don't add up.
    EXPECT_EQ(cube->targetScale, glm::vec3(1.0f + cube->addTargetScale));
}
