#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/BallSound.h"
#include "playfield/Bumper.h"
#include "playfield/PieceFx.h"
#include "playfield/SoundBoard.h"

using namespace platform;

namespace {
constexpr float frame = 0.02f; // three frames make a flash (0.06 s)

struct Flashes : ::testing::Test {
    Engine engine{3};
    PieceFx& fx = *engine.instantiate("PieceFx", nullptr).addComponent<PieceFx>();

    MeshRenderer& renderer(glm::vec4 color) {
        auto* r = engine.instantiate("Piece", nullptr).addComponent<MeshRenderer>();
        r->setColor(color);
        return *r;
    }
};
} // namespace

// Flashes end in any order and a renderer hit again flashes on from the new hit: every renderer
// gets back the colour it had at its last hit, whichever flashes ended before it.
TEST_F(Flashes, EveryRendererGetsItsOwnColourBackAfterItsLastHit) {
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 6; ++i) pieces.push_back(&renderer({0.1f * static_cast<float>(i), 0.2f, 0.3f, 1.0f}));
    engine.tick(frame);
    for (MeshRenderer* r : pieces) fx.hit(*r);
    engine.tick(frame);
    pieces[4]->setColor({0.9f, 0.0f, 0.0f, 1.0f}); // its new health colour, shown under a new hit
    fx.hit(*pieces[4]);
    fx.hit(*pieces[1]);
    engine.tick(frame);
    engine.tick(frame); // the first flashes end, the two renewed ones go on
    for (int i : {0, 2, 3, 5}) EXPECT_EQ(pieces[i]->color(), glm::vec4(0.1f * static_cast<float>(i), 0.2f, 0.3f, 1.0f)) << i;
    EXPECT_EQ(pieces[1]->color(), fx.flashColor);
    EXPECT_EQ(pieces[4]->color(), fx.flashColor);
    engine.tick(frame);
    engine.tick(frame);
    EXPECT_EQ(pieces[1]->color(), fx.flashColor) << "white is what it showed at its last hit";
    EXPECT_EQ(pieces[4]->color(), glm::vec4(0.9f, 0.0f, 0.0f, 1.0f));
    fx.hit(*pieces[0]); // flashes again once it ended
    EXPECT_EQ(pieces[0]->color(), fx.flashColor);
    for (int i = 0; i < 4; ++i) engine.tick(frame);
    EXPECT_EQ(pieces[0]->color(), glm::vec4(0.0f, 0.2f, 0.3f, 1.0f));
}

TEST(BallSound, StaysSilentOnlyOnObjectsWithABumperEnabledOrNot) {
    Engine engine{3};
    SoundBoard& board = *engine.instantiate("Sounds", nullptr).addComponent<SoundBoard>();
    BallSound& ball = *engine.instantiate("Ball", nullptr).addComponent<BallSound>();
    GameObject& wall = engine.instantiate("Wall", nullptr);
    GameObject& bumper = engine.instantiate("Bumper", nullptr);
    bumper.addComponent<Bumper>();
    GameObject& idle = engine.instantiate("IdleBumper", nullptr);
    idle.addComponent<Bumper>()->setEnabled(false);
    const auto hit = [&](GameObject& other) {
        Collision c;
        c.gameObject = &other;
        ball.onCollisionEnter(c);
        engine.tick(1.0f); // past any gap between two bounces
    };
    hit(bumper);
    hit(idle);
    EXPECT_EQ(board.timesPlayed(BallSound::bounceS), 0);
    hit(wall);
    EXPECT_EQ(board.timesPlayed(BallSound::bounceS), 1);
    Object::destroy(&bumper);
    engine.tick(1.0f);
    GameObject& reused = engine.instantiate("Other", nullptr); // may take the bumper's memory
    hit(reused);
    EXPECT_EQ(board.timesPlayed(BallSound::bounceS), 2);
}
