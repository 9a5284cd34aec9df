#include <gtest/gtest.h>

#include "BallField.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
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

namespace {
// The field without its floor (a level's floor holds nothing up, balls fly above it) and the
// balls at the largest size, radius 1.
void bigBallsWithoutFloor(BallField& field) {
    Object::destroy(field.engine.activeScene().find("Floor"));
    field.upgrades->Level_ballSize = field.upgrades->maxLevel_Size;
    field.run(1);
}

float radiusOf(const GameObject& ball) { return ball.getComponent<SphereCollider>()->worldRadius(); }
} // namespace

// Balls brought in together (as at the start of play) each take their own spot, reached from
// the spawn point: none inside another ball, a wall or what stands on the spawn point.
TEST(BallSpawner, BallsSpawnedTogetherStartApartInsideTheWallsAndBesideObstacles) {
    BallField field;
    bigBallsWithoutFloor(field);
    field.spawner->spawnPos->setPosition({8.0f, BallField::spawnHeight, 8.0f}); // near a corner
    field.engine.instantiate("Post", [](GameObject& o) { o.addComponent<BoxCollider>()->setSize({1.0f, 4.0f, 1.0f}); }, nullptr,
                             {8.0f, 0.0f, 8.0f});
    for (int i = 0; i < 30; ++i) field.spawn();
    const std::vector<GameObject*> balls = field.activeBalls();
    ASSERT_EQ(balls.size(), 30u);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const glm::vec3 p = balls[i]->transform().position();
        const float r = radiusOf(*balls[i]);
        EXPECT_FLOAT_EQ(r, 1.0f);
        EXPECT_FLOAT_EQ(p.y, BallField::spawnHeight);
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), BallField::half - r) << "ball " << i;
        const glm::vec2 offPost = glm::max(glm::abs(glm::vec2(p.x - 8.0f, p.z - 8.0f)) - 0.5f, 0.0f);
        EXPECT_GE(glm::length(offPost), r - 1e-4f) << "ball " << i << " in the post";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(glm::length(p - balls[j]->transform().position()), 2.0f * r) << "balls " << j << " and " << i;
    }
}
