#include "playfield/BallSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/pool/Pool.h"
#include "playfield/BallBounce.h"
#include "playfield/BallSize.h"

void BallSpawner::spawnBall() {
    if (ballPool == nullptr || !spawnPos) return;
    platform::GameObject* ball = ballPool->spawn(spawnPos->position(), spawnPos->rotation(), spawnPos.get());
    if (ball == nullptr) return;
    if (auto* bounce = ball->getComponent<BallBounce>()) bounce->doInit();
    if (auto* size = ball->getComponent<BallSize>()) size->doInit();
}

void BallSpawner::despawnAllBalls() {
    if (ballPool != nullptr) ballPool->despawnAll();
}
