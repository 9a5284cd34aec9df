#include <gtest/gtest.h>

#include "BallField.h"
#include "platform/pool/Pool.h"

using namespace platform;

TEST(BallSpawner, BallsAppearAtTheSpawnPointAsItsChildren) {
    BallField field;
    GameObject& ball = field.spawn();
    EXPECT_EQ(ball.transform().parent(), field.spawner->spawnPos.get());
    EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f, BallField::spawnHeight, 0.0f));
    EXPECT_EQ(ball.layer(), BallTemplate::ballLayer);
}

TEST(BallSpawner, TheLevelCompleteEventDespawnsEveryBallAndDropsItsSubscriptions) {
    BallField field;
    for (int i = 0; i < 3; ++i) field.spawn();
    field.run(2);
    EXPECT_EQ(field.upgrades->levelCompleteEvent.listenerCount(), 3u);
    field.upgrades->levelCompleteEvent.invoke();
    EXPECT_TRUE(field.activeBalls().empty());
    EXPECT_EQ(field.upgrades->levelCompleteEvent.listenerCount(), 0u);
    EXPECT_EQ(field.upgrades->updateSizeEvent.listenerCount(), 0u);
    EXPECT_EQ(field.pool->spawnedCount(), 3); // still out until the despawn-all
    field.spawner->despawnAllBalls();
    EXPECT_EQ(field.pool->spawnedCount(), 0);
}

TEST(BallSpawner, ReusedBallsHoldOneSubscriptionToEachEvent) {
    BallField field;
    for (int i = 0; i < 2; ++i) field.spawn();
    field.run(2);
    field.spawner->despawnAllBalls();
    for (int i = 0; i < 3; ++i) field.spawn();
    field.run(2);
    EXPECT_EQ(field.activeBalls().size(), 3u);
    EXPECT_EQ(field.upgrades->levelCompleteEvent.listenerCount(), 3u);
    EXPECT_EQ(field.upgrades->updateSizeEvent.listenerCount(), 3u);
}
