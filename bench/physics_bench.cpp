// The reference workload of the play field: a closed 20 × 20 field, 30 balls at speed 10, a figure
// of 1,024 box pieces (16 × 32 in two layers) and 8 cylinder bumpers; one benchmark iteration is
// one 60 Hz frame. The same planar workload runs on Box2D when it is installed, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/PoolRegistry.h"
#include "playfield/BallSize.h"
#include "playfield/BallSpawner.h"
#include "playfield/BallTemplate.h"
#include "economy/IBallUpgrades.h"

#ifdef CRUMBLO_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace {
constexpr int kFrames = 3600;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalf = 10.0f;      // inner faces of the walls
constexpr float kCell = 0.5f;       // a piece's place in the figure
// The gap is horizontal only: a collider is 0.48 wide in a 0.5 cell but a full 0.5 high, so an
// upper piece still touches the one below.
constexpr float kPieceGap = 0.02f;  // pieces' colliders leave this gap to their neighbours
// At 0.5 a cell the figure covers x from -4 to 4 and z from -8 to 8, which leaves a free band 6
// wide on each side towards the x walls.
constexpr int kColumns = 16, kRows = 32, kLayers = 2;
constexpr float kBallRadius = 0.2f; // the ball template at start size 0.4
// Half the height of a piece: a ball of radius 0.2 spans 0.05 to 0.45 and so lies within the lower
// layer, which ends at 0.5.
constexpr float kBallHeight = 0.25f;
constexpr float kSpeed = 10.0f;
constexpr int kBalls = 30;

struct Bumper {
    float x, z;
};
constexpr Bumper kBumpers[] = {{-7, -6}, {-7, -2}, {-7, 2}, {-7, 6}, {7, -6}, {7, -2}, {7, 2}, {7, 6}};

// Takes its own copy because sorting reorders it. With an even count it returns the upper of the
// two middle values, for 3600 samples the one at index 1800; an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Written by the Box2D benchmark and read by the other one for its ratio. It stays 0 when the
// Box2D run has not taken place in this process.
double g_box2dPhysicsMedian = 0.0;

// Times the fixed steps: one of these is added before the physics world, one after it.
class Stopwatch final : public platform::EngineSystem {
public:
    // The pointer picks the role: without one the watch notes the start time, with one it closes
    // the interval of the watch it points to. It does not own that watch, which must outlive it.
    explicit Stopwatch(Stopwatch* start = nullptr) : start_(start) {}
    void fixedStep(float) override {
        if (start_ == nullptr) {
            began_ = std::chrono::steady_clock::now();
        } else {
            // Adds rather than assigns, so that a frame with several fixed steps yields their sum.
            // The total is kept in the start watch, and the frame loop resets it.
            start_->elapsed += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_->began_).count();
        }
    }
    double elapsed = 0.0;

private:
    Stopwatch* start_;
    std::chrono::steady_clock::time_point began_;
};

// Supplies fixed upgrade values, so that ball speed and size level stay the same for the whole
// run. It publishes itself on waking, and is created ahead of the pool and the spawner.
class BenchUpgrades final : public platform::Component, public IBallUpgrades {
public:
    platform::EventList sizeEvent, completeEvent;
    float getBallSpeed() const override { return kSpeed; }
    int getMaxLevelSize() const override { return 10; }
    int getLevelBallSize() const override { return 1; }
    platform::EventList& getUpdateSizeEvent() override { return sizeEvent; }
    platform::EventList& getLevelCompleteEvent() override { return completeEvent; }

protected:
    void awake() override { IBallUpgrades::publish(*this); }
};

// What a piece or bumper does on a contact, at its cheapest: it counts it.
class ContactCounter final : public platform::Component {
public:
    // One count shared by all pieces and bumpers. It is never reset, so a run has to take the
    // difference from its own starting value.
    static inline long long count = 0;
    void onCollisionEnter(const platform::Collision&) override { ++count; }
};

// Takes the centre and the full size of the box. The object gets a collider but no Rigidbody.
void staticBox(platform::Engine& engine, glm::vec3 at, glm::vec3 size) {
    engine.instantiate("Wall", [&](platform::GameObject& o) { o.addComponent<platform::BoxCollider>()->setSize(size); }, nullptr, at);
}

void BM_PhysicsFrame_Crumblo(benchmark::State& state) {
    platform::Engine engine(3);
    Stopwatch physicsStart;
    engine.addSystem(&physicsStart);
    // The world is constructed between the two registrations so that its fixed step falls between
    // their clock readings. Moving it would make the physics time measure something else.
    platform::PhysicsWorld world(engine);
    Stopwatch physicsEnd(&physicsStart);
    engine.addSystem(&physicsEnd);

    engine.instantiate("Upgrades", [](platform::GameObject& o) { o.addComponent<BenchUpgrades>(); });
    // The floor's centre is half its thickness below zero, which puts its top at y = 0. The walls
    // are centred at 10.5 and 1 thick, so their inner faces are at 10; their length of 22 closes
    // the corners.
    staticBox(engine, {0, -0.5f, 0}, {2 * kHalf + 2, 1, 2 * kHalf + 2});
    staticBox(engine, {kHalf + 0.5f, 0.5f, 0}, {1, 1, 2 * kHalf + 2});
    staticBox(engine, {-kHalf - 0.5f, 0.5f, 0}, {1, 1, 2 * kHalf + 2});
    staticBox(engine, {0, 0.5f, kHalf + 0.5f}, {2 * kHalf + 2, 1, 1});
    staticBox(engine, {0, 0.5f, -kHalf - 0.5f}, {2 * kHalf + 2, 1, 1});
    for (const Bumper& b : kBumpers)
        engine.instantiate("Bumper", [](platform::GameObject& o) {
            o.addComponent<platform::CylinderCollider>()->setHeight(1.0f);
            o.addComponent<ContactCounter>();
        }, nullptr, {b.x, 0.5f, b.z});
    for (int layer = 0; layer < kLayers; ++layer)
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                // The half-cell offset centres the figure on the origin: column 0 is at (0 - 8 +
                // 0.5) × 0.5 = -3.75 and column 15 at 3.75. The layers are centred at 0.25 and
                // 0.75, so the lower one stands on the floor.
                const glm::vec3 at((c - kColumns / 2 + 0.5f) * kCell, (layer + 0.5f) * kCell, (r - kRows / 2 + 0.5f) * kCell);
                engine.instantiate("Piece", [](platform::GameObject& o) {
                    o.setLayer(13);
                    o.addComponent<platform::BoxCollider>()->setSize({kCell - kPieceGap, kCell, kCell - kPieceGap});
                    // Only vertical movement stays free: a piece can drop when its support goes,
                    // but a ball cannot push it sideways or tip it.
                    o.addComponent<platform::Rigidbody>()->setConstraints(
                        platform::Rigidbody::FreezePositionX | platform::Rigidbody::FreezePositionZ | platform::Rigidbody::FreezeRotation);
                    o.addComponent<ContactCounter>();
                }, nullptr, at);
            }

    platform::Pool& pool = engine.pools().createPool("Balls", [](platform::GameObject& o) {
        BallTemplate::build(o);
        // The start size is a factor on the template's radius, so dividing by that radius gives
        // balls of 0.2 whatever the template uses.
        o.getComponent<BallSize>()->startSize = kBallRadius / BallTemplate::radius;
    });
    platform::GameObject& spawnPoint = engine.instantiate("SpawnPos", nullptr);
    auto* spawner = engine.instantiate("Spawner", [](platform::GameObject& o) { o.addComponent<BallSpawner>(); }).getComponent<BallSpawner>();
    spawner->ballPool = &pool;
    spawner->spawnPos = &spawnPoint.transform();
    // Balls start in the free bands beside the figure, one on each of 30 spots.
    spawnPoint.transform().setPosition({0.0f, kBallHeight, 0.0f});
    for (int i = 0; i < kBalls; ++i) {
        spawner->spawnBall();
        // Finds the new ball as the last child of the spawn point, so this depends on the spawner
        // putting each ball there at the end of the list.
        platform::Transform& ball = *spawnPoint.transform().child(spawnPoint.transform().childCount() - 1);
        // Even balls go to x = -5.5 and odd ones to 5.5, with z running from -9 to 8.4. Neighbours
        // on one side are 1.2 apart, well over the 0.4 diameter, so none start overlapping.
        ball.setPosition({(i % 2 ? 1.0f : -1.0f) * 5.5f, kBallHeight, -9.0f + 0.6f * static_cast<float>(i)});
    }
    for (int i = 0; i < 30; ++i) engine.tick(kFrame); // the figure settles

    std::vector<double> frames, physics;
    // Room for every iteration is reserved up front, so the lists do not reallocate between timed
    // frames.
    frames.reserve(kFrames);
    physics.reserve(kFrames);
    // Both starting counts are read after the settling frames, which keeps the contacts of the
    // warm-up out of the results.
    const long long beginsBefore = ContactCounter::count;
    const std::uint64_t pairBegins = world.stats().contactBegins;
    for (auto _ : state) {
        physicsStart.elapsed = 0.0;
        const auto t0 = std::chrono::steady_clock::now();
        engine.tick(kFrame);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        physics.push_back(physicsStart.elapsed);
    }
    state.counters["frame_median_us"] = median(frames);
    state.counters["physics_median_us"] = median(physics);
    state.counters["contact_begins"] = static_cast<double>(world.stats().contactBegins - pairBegins);
    // Walls and floor carry no ContactCounter, so touching them adds nothing here by itself,
    // unlike the world's own count of contact begins.
    state.counters["piece_bumper_hits"] = static_cast<double>(ContactCounter::count - beginsBefore);
    // This and the next counter are the state after the last frame, not averages over the run.
    state.counters["resting_pieces"] = world.stats().restingBodies;
    state.counters["moving_bodies"] = world.stats().movingBodies;
    // Skips the comparison, and a division by zero, when there is no Box2D result.
    if (g_box2dPhysicsMedian > 0.0) {
        state.counters["ratio_to_box2d"] = median(physics) / g_box2dPhysicsMedian;
        std::printf("physics per frame: ours %.1f us, Box2D %.1f us, ratio %.2f\n", median(physics), g_box2dPhysicsMedian,
                    median(physics) / g_box2dPhysicsMedian);
    }
}

#ifdef CRUMBLO_HAVE_BOX2D
class Box2DBegins final : public b2ContactListener {
public:
    long long count = 0;
    void BeginContact(b2Contact*) override { ++count; }
};

// A b2BodyDef is static unless told otherwise. CreateFixture clones the shape, so the caller's
// local shape can be reused for many bodies. The plane's y is the field's z.
b2Body* box2dStatic(b2World& world, float x, float y, const b2Shape& shape, std::uint16_t category = 0x0001) {
    b2BodyDef def;
    def.position.Set(x, y);
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0.6f;
    fixture.filter.categoryBits = category;
    body->CreateFixture(&fixture);
    return body;
}

// The same field in its plane: walls, bumpers, the figure's pieces (the upper layer lies outside
// the balls' plane, so it is in a category the balls do not meet) and the balls.
void BM_PhysicsFrame_Box2D(benchmark::State& state) {
    // Gravity is zero because this plane is the horizontal one.
    b2World world(b2Vec2(0.0f, 0.0f));
    Box2DBegins begins;
    world.SetContactListener(&begins);
    b2PolygonShape wallX, wallZ;
    // SetAsBox takes half extents, so this wall is 1 × 22, the same as in the other benchmark.
    wallX.SetAsBox(0.5f, kHalf + 1);
    wallZ.SetAsBox(kHalf + 1, 0.5f);
    box2dStatic(world, kHalf + 0.5f, 0, wallX);
    box2dStatic(world, -kHalf - 0.5f, 0, wallX);
    box2dStatic(world, 0, kHalf + 0.5f, wallZ);
    box2dStatic(world, 0, -kHalf - 0.5f, wallZ);
    b2CircleShape bumper;
    bumper.m_radius = 0.5f;
    for (const Bumper& b : kBumpers) box2dStatic(world, b.x, b.z, bumper);
    b2PolygonShape piece;
    piece.SetAsBox((kCell - kPieceGap) / 2, (kCell - kPieceGap) / 2);
    for (int layer = 0; layer < kLayers; ++layer)
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                box2dStatic(world, (c - kColumns / 2 + 0.5f) * kCell, (r - kRows / 2 + 0.5f) * kCell, piece, layer == 0 ? 0x0001 : 0x0004);

    std::vector<b2Body*> balls;
    b2CircleShape ballShape;
    ballShape.m_radius = kBallRadius;
    for (int i = 0; i < kBalls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set((i % 2 ? 1.0f : -1.0f) * 5.5f, -9.0f + 0.6f * static_cast<float>(i));
        def.fixedRotation = true;
        // Directions come from the index, not from a random source, so each run starts alike. The
        // cosine and sine of one angle give every ball exactly the set speed.
        const float angle = 0.7f + 1.3f * static_cast<float>(i);
        def.linearVelocity.Set(kSpeed * std::cos(angle), kSpeed * std::sin(angle));
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &ballShape;
        fixture.density = 1.0f;
        // Box2D mixes friction as a geometric mean and restitution as the larger value, so 0 and 1
        // here win over the walls' settings: no drag along a surface and a full bounce.
        fixture.friction = 0.0f;
        fixture.restitution = 1.0f;
        // Impacts slower than the threshold do not bounce. The low value keeps a ball that meets a
        // wall at a shallow angle from sliding along it.
        fixture.restitutionThreshold = 0.01f;
        fixture.filter.categoryBits = 0x0002;
        // The mask covers category 0x0001 and the balls' own 0x0002, so balls also hit each other.
        fixture.filter.maskBits = 0x0003;
        body->CreateFixture(&fixture);
        balls.push_back(body);
    }
    auto frame = [&] {
        world.Step(kFrame, 8, 3);
        for (b2Body* b : balls) { // the game imposes the speed every frame
            b2Vec2 v = b->GetLinearVelocity();
            const float length = v.Length();
            // Rescales to the set speed and keeps the direction: a ball slowed to 6 is multiplied
            // by 10 / 6. A ball almost at rest has no usable direction and is left alone, which
            // also avoids dividing by zero.
            if (length > 0.00001f) b->SetLinearVelocity((kSpeed / length) * v);
        }
    };
    for (int i = 0; i < 30; ++i) frame();

    std::vector<double> physics;
    physics.reserve(kFrames);
    const long long before = begins.count;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The timed part includes resetting the speeds as well as the Box2D step.
        frame();
        physics.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    g_box2dPhysicsMedian = median(physics);
    state.counters["physics_median_us"] = g_box2dPhysicsMedian;
    state.counters["contact_begins"] = static_cast<double>(begins.count - before);
}
// Benchmarks run in the order they are registered by default, so this one has to stay ahead of the
// other for its median to be there when the ratio is worked out.
BENCHMARK(BM_PhysicsFrame_Box2D)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
#endif

// The fixed iteration count matches the space reserved for the samples and gives both benchmarks
// the same number of frames.
BENCHMARK(BM_PhysicsFrame_Crumblo)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace
