#include "playfield/BallSpawner.h"

#include <cmath>
#include <limits>
#include <queue>
#include <set>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/pool/Pool.h"
#include "playfield/BallBounce.h"
#include "playfield/BallSize.h"

using namespace platform;

namespace {
// The layers other than its own that a ball meets, in the world's collision matrix.
std::uint32_t solidLayers(const PhysicsWorld& world, int ballLayer) {
    std::uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (layer != ballLayer && world.layersCollide(ballLayer, layer)) mask |= 1u << layer;
    return mask;
}
} // namespace

void BallSpawner::spawnBall() {
    if (ballPool == nullptr || !spawnPos) return;
    GameObject* ball = ballPool->spawn(spawnPos->position(), spawnPos->rotation(), spawnPos.get());
    if (ball == nullptr) return;
    if (auto* bounce = ball->getComponent<BallBounce>()) bounce->doInit();
    if (auto* size = ball->getComponent<BallSize>()) size->doInit();
    placeClear(*ball);
}

void BallSpawner::despawnAllBalls() {
    if (ballPool != nullptr) ballPool->despawnAll();
}

std::vector<BallSpawner::Placed> BallSpawner::ballsInPlay(const GameObject& except) const {
    std::vector<Placed> balls;
    for (Transform* child : spawnPos->children()) {
        const GameObject& other = child->gameObject();
        const auto* sphere = other.getComponent<SphereCollider>();
        if (&other != &except && other.activeInHierarchy() && sphere != nullptr)
            balls.push_back({child->position(), sphere->worldRadius()});
    }
    return balls;
}

// The spots of a hexagonal lattice, searched outwards from the spawn point through every spot
// that is not inside a wall, a piece or a bumper (so the search never crosses a wall); the first
// one with room for the ball, clear of every other ball, is taken. A field too full for that
// takes the spot with room that is furthest from the balls.
void BallSpawner::placeClear(GameObject& ball) const {
    PhysicsWorld* world = PhysicsWorld::current();
    const auto* sphere = ball.getComponent<SphereCollider>();
    if (world == nullptr || sphere == nullptr) return;
    const float radius = sphere->worldRadius();
    const std::uint32_t solid = solidLayers(*world, ball.layer());
    const std::vector<Placed> balls = ballsInPlay(ball);
    const glm::vec3 origin = spawnPos->position();
    // Half a ball apart: balls pack closely into the bands a figure leaves.
    const float step = radius + clearance;
    const glm::vec3 u = spawnPos->right() * step;
    const glm::vec3 v = (spawnPos->right() * 0.5f + spawnPos->forward() * (std::sqrt(3.0f) * 0.5f)) * step;

    // Room left between a ball at `spot` and the nearest ball in play (negative: they overlap).
    auto room = [&](glm::vec3 spot) {
        float least = std::numeric_limits<float>::max();
        for (const Placed& b : balls) least = std::min(least, glm::length(spot - b.position) - b.radius - radius - clearance);
        return least;
    };
    using Cell = std::pair<int, int>;
    auto at = [&](Cell c) { return origin + u * static_cast<float>(c.first) + v * static_cast<float>(c.second); };
    auto nearer = [&](const Cell& a, const Cell& b) { return glm::length(at(a) - origin) > glm::length(at(b) - origin); };
    std::priority_queue<Cell, std::vector<Cell>, decltype(nearer)> open(nearer);
    std::set<Cell> seen{{0, 0}};
    open.push({0, 0});
    glm::vec3 best = origin;
    float bestRoom = -std::numeric_limits<float>::max();
    for (int looked = 0; !open.empty() && looked < searchSpots; ++looked) {
        const Cell cell = open.top();
        open.pop();
        const glm::vec3 spot = at(cell);
        const bool clear = !world->checkSphere(spot, radius, solid, &ball);
        if (clear) {
            const float r = room(spot);
            if (r >= 0.0f) {
                best = spot;
                break;
            }
            if (r > bestRoom) {
                bestRoom = r;
                best = spot;
            }
        } else if (cell != Cell{0, 0} && world->checkSphere(spot, clearance, solid, &ball)) {
            continue; // inside a wall, a piece or a bumper: the search goes no further this way
        }
        for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}, Cell{1, -1}, Cell{-1, 1}}) {
            const Cell next{cell.first + d.first, cell.second + d.second};
            if (seen.insert(next).second) open.push(next);
        }
    }
    ball.transform().setPosition(best);
}
