/*
 * Drives tweens through an Engine in chosen time steps and checks the values they write, when they
 * end and which callbacks run. Time passes only through engine.tick(), which advances the tweens
 * and also carries out destructions requested with Object::destroy. The fixture supplies one
 * engine and its runner, while table tests build a new Engine per case so that nothing carries
 * over. Handles configure, end and query a tween, and several tests check that a handle which
 * outlives its tween has no effect. Many tests set Linear because the default ease, OutQuad, would
 * bend the part-way values they compare.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

namespace {

// Steps of 1/8 s keep every elapsed time exact in float.
constexpr float step = 0.125f;

// Ticks until at least `seconds` have passed, so a length that is not a multiple of dt runs over:
// 0.3 s in steps of 0.125 makes three ticks, 0.375 s. The small margin keeps a sum that rounding
// left just under `seconds` from causing one more tick.
void run(Engine& engine, float seconds, float dt = step) {
    for (float t = 0.0f; t < seconds - 1e-6f; t += dt) engine.tick(dt);
}

class Tint : public Component {
public:
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    // The four channels differ, so a fade that wrote to the wrong one would show.
    glm::vec4 color_{0.25f, 0.5f, 0.75f, 1.0f};
};
static_assert(Tintable<Tint>);

// The shortest angle in degrees between two rotations.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence abs. min guards acos, which gives
    // NaN if rounding lifts the product above 1. The product is the cosine of half the angle: 90
    // degrees apart gives about 0.7071, and doubling acos of that gives 90 again.
    float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

struct TweenTest : ::testing::Test {
    Engine engine{7};
    // Bound from `engine`, so it must stay declared after it: members are initialised in
    // declaration order.
    TweenRunner& tweens = engine.tweens();
    Transform& make(const char* name = "T") { return engine.instantiate(name, nullptr).transform(); }
};

} // namespace

TEST_F(TweenTest, EasesFollowTheirCurvesAndOutQuadIsTheDefault) {
    struct Case {
        const char* name;
        bool set; // false: leave the tween's own ease (then `ease` is unused)
        Ease ease;
        float t;
        float expected; // from the closed-form curve
    };
    // The default rows carry OutQuad's values: 1 - (1 - 0.25)^2 = 0.4375. The second half of an
    // in-out curve is built from the out curve: InOutBounce at 0.8 is (1 + OutBounce(0.6)) / 2 =
    // (1 + 0.7725) / 2 = 0.88625.
    const std::vector<Case> cases = {
        {"default", false, Ease::Linear, 0.25f, 0.4375f},
        {"default", false, Ease::Linear, 0.8f, 0.96f},
        {"Linear", true, Ease::Linear, 0.25f, 0.25f},
        {"InQuad", true, Ease::InQuad, 0.8f, 0.64f},
        {"OutQuad", true, Ease::OutQuad, 0.5f, 0.75f},
        {"InOutQuad", true, Ease::InOutQuad, 0.25f, 0.125f},
        {"InOutQuad", true, Ease::InOutQuad, 0.8f, 0.92f},
        {"OutSine", true, Ease::OutSine, 0.25f, 0.3826834f},
        {"OutSine", true, Ease::OutSine, 0.5f, 0.7071068f},
        {"InOutSine", true, Ease::InOutSine, 0.25f, 0.1464466f},
        {"InOutSine", true, Ease::InOutSine, 0.8f, 0.9045085f},
        {"OutBack", true, Ease::OutBack, 0.25f, 0.8174097f},
        {"OutBack overshoots", true, Ease::OutBack, 0.5f, 1.0876975f},
        {"OutBounce", true, Ease::OutBounce, 0.25f, 0.4726562f},
        {"OutBounce", true, Ease::OutBounce, 0.5f, 0.765625f},
        {"OutBounce", true, Ease::OutBounce, 0.8f, 0.94f},
        {"InOutBounce", true, Ease::InOutBounce, 0.25f, 0.1171875f},
        {"InOutBounce", true, Ease::InOutBounce, 0.5f, 0.5f},
        {"InOutBounce", true, Ease::InOutBounce, 0.8f, 0.88625f},
    };
    for (const Case& c : cases) {
        Engine e(1);
        // Lies outside what the curves give here, so a callback that never ran cannot pass for a
        // result. Other tests start from -1 for the same reason.
        float v = -1.0f;
        TweenHandle h = e.tweens().value(nullptr, 0.0f, 1.0f, 1.0f, [&](float x) { v = x; });
        if (c.set) h.setEase(c.ease);
        e.tick(c.t);
        EXPECT_NEAR(v, c.expected, 1e-5f) << c.name << " at " << c.t;
    }
    // The ends are compared exactly, unlike the points between: a tween has to finish on its end
    // value, not close to it.
    for (Ease ease : {Ease::OutBack, Ease::OutBounce, Ease::InOutBounce, Ease::InOutSine}) {
        EXPECT_EQ(Easing::evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::evaluate(ease, 1.0f), 1.0f);
    }
}

TEST_F(TweenTest, LoopsRestartOrPlayBackAndEndOnTheLastLoop) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float at;
        float expected;
        bool active;
    };
    // One loop lasts 1 s, so whole seconds count finished loops and the fraction is the place in
    // the current one. Yoyo plays every second loop backwards: at 11.25 eleven loops are done, the
    // twelfth runs back, and the value is 1 - 0.25 = 0.75. An even number of yoyo loops therefore
    // ends at the start value. A count of -1 never ends.
    const std::vector<Case> cases = {
        {"restart, second loop", 3, LoopType::Restart, 1.25f, 0.25f, true},
        {"restart, third loop", 3, LoopType::Restart, 2.5f, 0.5f, true},
        {"restart ends at the end", 2, LoopType::Restart, 2.0f, 1.0f, false},
        {"yoyo, on the way back", 3, LoopType::Yoyo, 1.25f, 0.75f, true},
        {"yoyo, forward again", 3, LoopType::Yoyo, 2.25f, 0.25f, true},
        {"yoyo of two ends at the start", 2, LoopType::Yoyo, 2.0f, 0.0f, false},
        {"yoyo of three ends at the end", 3, LoopType::Yoyo, 3.0f, 1.0f, false},
        {"endless restart", -1, LoopType::Restart, 10.25f, 0.25f, true},
        {"endless yoyo", -1, LoopType::Yoyo, 11.25f, 0.75f, true},
    };
    for (const Case& c : cases) {
        Engine e(1);
        float v = -1.0f;
        int completions = 0;
        TweenHandle h = e.tweens()
                            .value(nullptr, 0.0f, 1.0f, 1.0f, [&](float x) { v = x; })
                            .setEase(Ease::Linear)
                            .setLoops(c.loops, c.type)
                            .onComplete([&] { ++completions; });
        // Quarter-second steps add up exactly in float, which allows the exact comparison below.
        run(e, c.at, 0.25f);
        EXPECT_EQ(v, c.expected) << c.name;
        EXPECT_EQ(h.isActive(), c.active) << c.name;
        // Completion is reported once, after the last loop, not at the end of each loop.
        EXPECT_EQ(completions, c.active ? 0 : 1) << c.name;
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    Transform& t = make();
    tweens.moveLocal(t, {10, 0, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    engine.tick(0.25f);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    t.setLocalPosition({2, 0, 0}); // moved by someone else during the delay
    engine.tick(0.5f);             // 0.25 s of delay left, then 0.25 s of tween
    // Starting from 2, a quarter of the way to 10 is 2 + 8 * 0.25 = 4. A start value read at
    // creation would give 2.5.
    EXPECT_FLOAT_EQ(t.localPosition().x, 4.0f);
    run(engine, 1.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(10, 0, 0));
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstAdvanceEvenWithoutTime) {
    Transform& t = make();
    int done = 0;
    tweens.scale(t, 3.0f, 0.0f).onComplete([&] { ++done; });
    // Elapsed time and duration are both zero, so progress cannot be found by dividing one by the
    // other; the tween has to go straight to its end.
    engine.tick(0.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(3.0f));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweensStartedByCallbacksFirstStepOnTheNextAdvance) {
    std::vector<float> second;
    tweens.delayedCall(0.25f, [&] {
        tweens.value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { second.push_back(v); }).setEase(Ease::Linear);
    });
    // The delayed call fires inside this advance and adds a tween while the runner is going
    // through its tweens.
    engine.tick(0.25f);
    EXPECT_TRUE(second.empty()) << "a tween made during an advance must not step in it";
    engine.tick(0.25f);
    ASSERT_EQ(second.size(), 1u);
    // The new tween gets the whole of the second tick and nothing from the one that created it.
    EXPECT_EQ(second[0], 0.25f);
}

TEST_F(TweenTest, ScaledTimeUnlessAskedForUnscaled) {
    float scaled = -1.0f, unscaled = -1.0f;
    tweens.value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).setEase(Ease::Linear);
    tweens.value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).setEase(Ease::Linear).setUnscaled();
    engine.clock().timeScale = 0.5f;
    // At half speed 0.5 s of real time is 0.25 s of scaled time.
    engine.tick(0.5f);
    EXPECT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 0.5f);
    engine.clock().timeScale = 0.0f;
    // With a time scale of zero only the unscaled tween moves on, from 0.5 to 0.75.
    engine.tick(0.25f);
    EXPECT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesToTheEnd) {
    Transform& a = make("A");
    Transform& b = make("B");
    int doneA = 0, doneB = 0;
    TweenHandle ha = tweens.moveLocal(a, {8, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++doneA; });
    TweenHandle hb = tweens.moveLocal(b, {8, 0, 0}, 1.0f).setEase(Ease::Linear).setLoops(3, LoopType::Yoyo).onComplete([&] { ++doneB; });
    engine.tick(0.25f);
    ha.kill();
    // The tween is a quarter into its first loop. Three yoyo loops end on a forward one, so
    // completing puts it at 8 and not back at 0.
    hb.kill(true);
    EXPECT_EQ(a.localPosition().x, 2.0f);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(b.localPosition().x, 8.0f) << "completing jumps to the end of the last loop";
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(ha.isActive());
    EXPECT_FALSE(hb.isActive());
    hb.kill(true); // a dead handle does nothing
    // Configuring a dead handle must be ignored; had the callback been attached and run, doneB
    // would jump by 10.
    hb.setEase(Ease::OutBack).onComplete([&] { doneB += 10; });
    run(engine, 2.0f);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(a.localPosition().x, 2.0f);
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
    Transform& t = make();
    t.setLocalPosition({1, 0, 0});
    int done = 0;
    TweenHandle h = tweens.moveLocal(t, {2, 0, 0}, 1.0f).setRelative().setDelay(5.0f).onComplete([&] { ++done; });
    // The delay has not run out, so the start has not been read yet. A relative end is start plus
    // offset, 1 + 2 = 3; without reading the start first the result would be wrong.
    h.kill(true);
    EXPECT_EQ(t.localPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillAllWithCompletionEndsEveryTweenButSparesTweensItsCallbacksStart) {
    Transform& a = make("A");
    Transform& b = make("B");
    std::vector<std::string> done;
    // Declared outside the callback that fills it, so that the test can still reach the new tween
    // afterwards.
    TweenHandle next;
    tweens.moveLocal(a, {4, 5, 6}, 1.0f).onComplete([&] {
        done.push_back("move");
        next = tweens.scale(a, 2.0f, 0.5f); // restarts a hit animation
    });
    tweens.scale(b, {0.5f, 0.5f, 0.5f}, 1.0f).setLoops(-1, LoopType::Yoyo).onComplete([&] { done.push_back("scale"); });
    tweens.delayedCall(3.0f, [&] { done.push_back("call"); });
    engine.tick(0.25f);

    // Counts the tweens that were active when the call began; the one started by the first
    // completion is left out.
    EXPECT_EQ(tweens.killAll(true), 3);
    EXPECT_EQ(a.localPosition(), glm::vec3(4, 5, 6));
    // An endless yoyo has no last loop, so completing it goes to the end value.
    EXPECT_EQ(b.localScale(), glm::vec3(0.5f));
    EXPECT_EQ(done, (std::vector<std::string>{"move", "scale", "call"}));
    EXPECT_TRUE(next.isActive());
    EXPECT_EQ(tweens.activeCount(), 1);

    EXPECT_EQ(tweens.killAll(false), 1);
    EXPECT_FALSE(next.isActive());
    // Killing without completion runs no callbacks, so the list has not grown.
    EXPECT_EQ(done.size(), 3u);
}

TEST_F(TweenTest, KillTweensOfTouchesOnlyThatTarget) {
    Transform& a = make("A");
    Transform& b = make("B");
    tweens.moveLocal(a, {1, 0, 0}, 1.0f);
    tweens.scale(a, 2.0f, 1.0f);
    TweenHandle hb = tweens.moveLocal(b, {1, 0, 0}, 1.0f);
    EXPECT_TRUE(tweens.isTweening(&a));
    // Both the move and the scale belong to the same Transform, so both are counted and completed;
    // the tween on b is left alone.
    EXPECT_EQ(tweens.killTweensOf(&a, true), 2);
    EXPECT_EQ(a.localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(tweens.isTweening(&a));
    EXPECT_TRUE(hb.isActive());
}

// The tweens of a target are found through an index: it must follow every way a tween ends
// (kill, completion, its own end, its target's destruction) and rooms reused by later tweens.
TEST_F(TweenTest, TargetIndexFollowsEveryEndAndReusedRooms) {
    Transform& a = make("A");
    Transform& b = make("B");
    std::vector<std::string> done;
    tweens.moveLocal(a, {1, 0, 0}, 1.0f).onComplete([&] { done.push_back("first"); });
    TweenHandle middle = tweens.scale(a, 2.0f, 1.0f).onComplete([&] { done.push_back("middle"); });
    tweens.delayedCall(&a, 1.0f, [&] {
        done.push_back("last");
        tweens.moveLocal(a, {0, 1, 0}, 1.0f); // made by a completion: left running
    });
    TweenHandle onB = tweens.moveLocal(b, {1, 0, 0}, 0.25f);
    // This is the second of a's three tweens, so its entry has to come out from between two others
    // without losing either.
    middle.kill();
    EXPECT_TRUE(tweens.isTweening(&a));
    EXPECT_EQ(tweens.killTweensOf(&a, true), 2);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "last"})) << "in creation order, the killed one left out";
    EXPECT_TRUE(tweens.isTweening(&a)) << "the completion's new tween";
    // Only the tween made by the completion is left, and a call without the flag kills without
    // completing.
    EXPECT_EQ(tweens.killTweensOf(&a), 1);
    EXPECT_FALSE(tweens.isTweening(&a));
    EXPECT_EQ(tweens.killTweensOf(&a), 0);

    run(engine, 0.5f); // onB ends on its own; the dead are swept and their rooms wait for reuse
    EXPECT_FALSE(onB.isActive());
    EXPECT_FALSE(tweens.isTweening(&b));
    TweenHandle reused = tweens.moveLocal(b, {2, 0, 0}, 1.0f);
    // Both handles belong to tweens that have ended, and one of their places may now belong to
    // `reused`. If either call got through, `reused` would no longer be active.
    middle.kill(true);
    onB.kill(true);
    EXPECT_TRUE(reused.isActive()) << "an old handle never reaches the tween that took its room";
    EXPECT_NE(reused, onB);
    EXPECT_TRUE(tweens.isTweening(&b));
    EXPECT_FALSE(tweens.isTweening(&a));

    GameObject& doomed = engine.instantiate("Doomed", nullptr);
    tweens.moveLocal(doomed.transform(), {1, 0, 0}, 1.0f);
    // A Ref can still be passed to the runner after the object is gone, where a plain pointer
    // would dangle.
    Ref<Transform> gone(&doomed.transform());
    Object::destroy(&doomed);
    // Destruction is only requested above; it is carried out during this tick.
    engine.tick(step);
    EXPECT_FALSE(tweens.isTweening(gone));
    EXPECT_EQ(tweens.killTweensOf(gone), 0);
    Transform& after = make("After"); // may take the destroyed object's registry slot
    EXPECT_FALSE(tweens.isTweening(&after));
}

// More targets than the first room holds: the index grows with the tweens and loses none.
TEST_F(TweenTest, TargetIndexHoldsManyTargets) {
    std::vector<Transform*> targets;
    for (int i = 0; i < 400; ++i) targets.push_back(&make("T"));
    for (Transform* t : targets) {
        tweens.moveLocal(*t, {1, 0, 0}, 1.0f);
        tweens.scale(*t, 2.0f, 1.0f);
    }
    // Emptying every second target leaves 200 targets with two tweens each, the 400 expected
    // below.
    for (std::size_t i = 0; i < targets.size(); i += 2) EXPECT_EQ(tweens.killTweensOf(targets[i]), 2);
    // An advance goes by before the lookups, so they are also right after the runner has passed
    // over the dead tweens.
    engine.tick(step);
    for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(tweens.isTweening(targets[i]), i % 2 == 1) << i;
    EXPECT_EQ(tweens.activeCount(), 400);
    for (std::size_t i = 1; i < targets.size(); i += 2) EXPECT_EQ(tweens.killTweensOf(targets[i], true), 2);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_EQ(targets[1]->localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    GameObject& go = engine.instantiate("Doomed", nullptr);
    auto* tint = go.addComponent<Tint>();
    // `steps` counts value callbacks and `done` counts completions, so a last step can be told
    // from an unwanted completion.
    int done = 0, steps = 0;
    TweenHandle move = tweens.moveLocal(go.transform(), {1, 1, 1}, 1.0f).onComplete([&] { ++done; });
    TweenHandle fade = tweens.fade(tint, 0.0f, 1.0f).onComplete([&] { ++done; });
    TweenHandle value = tweens.value(tint, 0.0f, 1.0f, 1.0f, [&](float) { ++steps; }).onComplete([&] { ++done; });
    TweenHandle call = tweens.delayedCall(&go, 0.5f, [&] { ++done; });
    engine.tick(0.125f);
    int stepsBefore = steps;
    Object::destroy(&go);
    engine.tick(0.125f); // destroyed at the end of this frame
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(call.isActive());
    EXPECT_EQ(tweens.killAll(true), 0) << "dead tweens are neither counted nor completed";
    run(engine, 2.0f);
    EXPECT_EQ(done, 0);
    // The target still exists while the tweens advance in the tick that destroys it, so exactly
    // one more step arrives after the request.
    EXPECT_EQ(steps, stepsBefore + 1);
    EXPECT_FALSE(value.isActive());
}

TEST_F(TweenTest, KillingFromCallbacksIsSafe) {
    Transform& a = make("A");
    Transform& b = make("B");
    int doneA = 0, doneB = 0;
    TweenHandle hb = tweens.moveLocal(b, {1, 0, 0}, 1.0f).onComplete([&] { ++doneB; });
    // Declared before it is assigned because the update callback captures it by reference; by the
    // time the first tick runs that callback, it holds the handle.
    TweenHandle ha;
    ha = tweens.moveLocal(a, {1, 0, 0}, 1.0f)
             .onUpdate([&] {
                 ha.kill(true); // itself, from its own step
                 hb.kill(false);
                 tweens.killAll(true);
             })
             .onComplete([&] {
                 // The calls below end tweens again from within a completion, this one included;
                 // doneA must still be 1 at the end, so a tween completes only once.
                 ++doneA;
                 tweens.killAll(true);
                 ha.kill(true);
             });
    engine.tick(0.125f);
    EXPECT_EQ(doneA, 1);
    // hb was killed without completion, and no killAll(true) made during the same tick may
    // complete it after all.
    EXPECT_EQ(doneB, 0);
    EXPECT_EQ(a.localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(tweens.activeCount(), 0);
    run(engine, 1.0f);
    EXPECT_EQ(doneA, 1);
}

TEST_F(TweenTest, HandlesOutliveTheirRunner) {
    TweenHandle h;
    {
        Engine other(3);
        h = other.tweens().delayedCall(1.0f, [] {});
        EXPECT_TRUE(h.isActive());
    }
    // The engine and its runner are gone by now, so the handle has to notice this without touching
    // them, for queries as well as for the calls below.
    EXPECT_FALSE(h.isActive());
    h.kill(true);
    h.setLoops(2).onComplete([] {});
}

TEST_F(TweenTest, RotationsInterpolateEulerAnglesSoAFullTurnTurns) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 to;
        RotateMode mode;
        bool relative;
        float at;
        float expectedZ; // as eulerAngles reads it, 0..360
    };
    // Euler mode blends the angles as numbers: from 350 to 90, half way is 220. Fast takes the
    // shorter arc, from 350 up to 450, and half way is 400, which reads as 40. A relative turn
    // adds to the start: 30 - 180 = -150, which reads as 210.
    const std::vector<Case> cases = {
        {"a full clockwise turn, half way", {0, 0, 0}, {0, 0, -360}, RotateMode::Euler, false, 0.5f, 180.0f},
        {"a full clockwise turn, a quarter", {0, 0, 0}, {0, 0, -360}, RotateMode::Euler, false, 0.25f, 270.0f},
        {"euler angles go the long way", {0, 0, 350}, {0, 0, 90}, RotateMode::Euler, false, 0.5f, 220.0f},
        {"fast goes the short way", {0, 0, 350}, {0, 0, 90}, RotateMode::Fast, false, 0.5f, 40.0f},
        {"relative turn", {0, 0, 30}, {0, 0, -360}, RotateMode::Euler, true, 0.5f, 210.0f},
    };
    for (const Case& c : cases) {
        // The object has no parent, so local and world rotation are the same and one table serves
        // both calls.
        for (bool local : {false, true}) {
            Engine e(1);
            Transform& t = e.instantiate("R", nullptr).transform();
            t.setLocalEulerAngles(c.start);
            TweenHandle h = local ? e.tweens().rotateLocal(t, c.to, 1.0f, c.mode) : e.tweens().rotate(t, c.to, 1.0f, c.mode);
            h.setEase(Ease::Linear).setRelative(c.relative);
            run(e, c.at);
            // Rotations are compared by the angle between them, since different Euler angles can
            // describe the same rotation.
            EXPECT_LT(angleBetween(t.rotation(), Rotation::euler({0, 0, c.expectedZ})), 0.01f) << c.name << (local ? " local" : " world");
            run(e, 1.0f);
            glm::vec3 end = c.relative ? c.start + c.to : c.to;
            EXPECT_LT(angleBetween(t.rotation(), Rotation::euler(end)), 0.01f) << c.name;
        }
    }
}

TEST_F(TweenTest, EndlessRelativeTurnRestartsEachLoop) {
    Transform& t = make();
    tweens.rotateLocal(t, {0, 0, -360}, 8.0f).setRelative().setEase(Ease::Linear).setLoops(-1);
    // The loops take 8 s, so the last 2 s are a quarter of a turn: -360 * 2 / 8 = -90.
    run(engine, 8.0f + 2.0f, 0.25f); // a quarter into the second loop
    EXPECT_LT(angleBetween(t.localRotation(), Rotation::euler({0, 0, -90})), 0.01f);
}

TEST_F(TweenTest, PunchShakeAndJumpEndExactlyAtRest) {
    enum Kind { PunchPos, PunchScale, PunchRot, ShakePos, ShakeRot, ShakeScale, JumpWorld, JumpLocal };
    struct Case {
        const char* name;
        Kind kind;
        float duration;
        Ease ease;
    };
    const std::vector<Case> cases = {
        {"punch position", PunchPos, 0.35f, Ease::OutSine},
        {"punch scale", PunchScale, 0.4f, Ease::Linear},
        {"punch scale, few swings", PunchScale, 0.3f, Ease::OutQuad},
        {"punch rotation", PunchRot, 0.5f, Ease::OutBack},
        {"shake position", ShakePos, 0.5f, Ease::OutQuad},
        {"shake rotation", ShakeRot, 1.5f, Ease::Linear},
        {"shake scale", ShakeScale, 0.3f, Ease::InOutSine},
        {"jump", JumpWorld, 0.35f, Ease::InOutSine},
        {"jump local", JumpLocal, 0.3f, Ease::OutBounce},
    };
    // Most of these numbers have no exact binary form. Adding offsets and taking them away again
    // could leave a rounding error, which the exact comparisons below would catch.
    const glm::vec3 pos(1.3f, 0.0f, 0.61f), scl(1.1f, 0.9f, 2.3f), end(-4.1f, 7.3f, 0.2f);
    const glm::quat rot = Rotation::euler({12.5f, -33.0f, 71.0f});
    for (const Case& c : cases) {
        Engine e(11);
        Transform& parent = e.instantiate("P", nullptr).transform();
        // The parent is moved and turned so that mixing up local and world space changes the
        // result.
        parent.setPosition({3, 1, -2});
        parent.setLocalEulerAngles({0, 40, 0});
        // World jumps are checked in world space, exactly: keep that one at the root.
        Transform& t = e.instantiate("T", nullptr, c.kind == JumpWorld ? nullptr : &parent).transform();
        t.setLocalPosition(pos);
        t.setLocalRotation(rot);
        t.setLocalScale(scl);
        TweenRunner& r = e.tweens();
        TweenHandle h;
        switch (c.kind) {
        case PunchPos: h = r.punchPosition(t, {0, 0.8f, 0.1f}, c.duration, 10, 1.0f); break;
        // The case with few swings is recognised by its duration: 0.3 s gets 2, 0.4 s gets 10.
        case PunchScale: h = r.punchScale(t, glm::vec3(0.1f), c.duration, c.duration < 0.35f ? 2 : 10, 1.0f); break;
        case PunchRot: h = r.punchRotation(t, {0, 0, 25}, c.duration, 10, 0.5f); break;
        case ShakePos: h = r.shakePosition(t, c.duration, 0.3f, 10, 90.0f, true); break;
        case ShakeRot: h = r.shakeRotation(t, c.duration, 90.0f, 10, 90.0f, true); break;
        case ShakeScale: h = r.shakeScale(t, c.duration, glm::vec3(0.2f), 10, 45.0f, false); break;
        case JumpWorld: h = r.jump(t, end, 5.0f, 1, c.duration); break;
        case JumpLocal: h = r.jumpLocal(t, end, 2.0f, 3, c.duration); break;
        }
        // Some of the eases overshoot or bounce, and the rest pose must be exact with those too.
        h.setEase(c.ease);
        bool moved = false;
        // Records that something changed on the way; without this, a tween that did nothing would
        // pass the checks for rest.
        h.onUpdate([&] { moved = moved || t.localPosition() != pos || t.localScale() != scl || t.localRotation() != rot; });
        // The extra 0.1 s makes sure the tween has ended even if the summed steps of 1/60 s fall a
        // little short of its duration.
        run(e, c.duration + 0.1f, 1.0f / 60.0f);
        EXPECT_FALSE(h.isActive()) << c.name;
        EXPECT_TRUE(moved) << c.name;
        EXPECT_EQ(t.localScale(), scl) << c.name;
        EXPECT_EQ(t.localRotation(), rot) << c.name;
        if (c.kind == JumpWorld) {
            EXPECT_EQ(t.position(), end) << c.name;
        } else if (c.kind == JumpLocal) {
            EXPECT_EQ(t.localPosition(), end) << c.name;
        } else {
            EXPECT_EQ(t.localPosition(), pos) << c.name;
        }
    }
}

TEST_F(TweenTest, PunchReachesItsStrengthAndSwingsBothWaysWithElasticity) {
    struct Case {
        float elasticity;
        bool goesBelow;
    };
    // The two extremes: full elasticity swings past the start, none stays on the side of the
    // punch.
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        Engine e(1);
        Transform& t = e.instantiate("T", nullptr).transform();
        TweenHandle h = e.tweens().punchPosition(t, {0, 1, 0}, 1.0f, 4, c.elasticity).setEase(Ease::Linear);
        float high = 0.0f, low = 0.0f;
        h.onUpdate([&] {
            high = std::max(high, t.localPosition().y);
            low = std::min(low, t.localPosition().y);
            EXPECT_EQ(t.localPosition().x, 0.0f);
        });
        // Steps of 1/64 s are exact in float. They can still miss the exact top of a swing, hence
        // the tolerance on the peaks.
        run(e, 1.0f, 1.0f / 64.0f);
        EXPECT_NEAR(high, 1.0f, 0.01f) << "the first swing goes the whole way";
        if (c.goesBelow) {
            EXPECT_NEAR(low, -0.75f, 0.01f) << "the second swing is 3/4 of the punch, the other way";
        } else {
            EXPECT_EQ(low, 0.0f) << "without elasticity it never passes the start";
        }
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthOnItsAxesAndRepeatsWithTheSeed) {
    // Records the position after each update of a shake on a fresh engine, so that runs differ
    // only in seed and strength.
    auto sample = [](std::uint64_t seed, std::vector<glm::vec3>& path, glm::vec3 strength) {
        Engine e(seed);
        Transform& t = e.instantiate("T", nullptr).transform();
        TweenHandle h = e.tweens().shakePosition(t, 1.0f, strength, 10, 90.0f, false).setEase(Ease::Linear);
        h.onUpdate([&] { path.push_back(t.localPosition()); });
        run(e, 1.0f, 1.0f / 60.0f);
    };
    std::vector<glm::vec3> a, b, c, flat;
    sample(5, a, glm::vec3(0.3f));
    sample(5, b, glm::vec3(0.3f));
    sample(6, c, glm::vec3(0.3f));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float far = 0.0f;
    for (const glm::vec3& p : a) {
        // The limit holds for each axis by itself, so the length of the whole offset may be larger
        // than 0.3.
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(p[i]), 0.3f + 1e-5f);
        far = std::max(far, glm::length(p));
    }
    // A shake that hardly moved would also stay within the limit, so at least half the strength
    // has to be reached.
    EXPECT_GT(far, 0.15f);
    // Strength on x only: the other two axes must stay at exactly zero, not merely close to it.
    sample(5, flat, {0.5f, 0.0f, 0.0f});
    for (const glm::vec3& p : flat) {
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(TweenTest, JumpArcsPowerHighAboveTheStraightPath) {
    Transform& t = make();
    t.setPosition({0, 1, 0});
    tweens.jump(t, {4, 3, 0}, 5.0f, 2, 1.0f).setEase(Ease::Linear);
    run(engine, 0.25f); // top of the first hop
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
    // Two hops share 1 s, so 0.25 s is the middle of the first. The straight path is then at 1 +
    // (3 - 1) * 0.25 = 1.5, and the hop adds its full height of 5.
    EXPECT_NEAR(t.position().y, 1.5f + 5.0f, 1e-5f);
    run(engine, 0.25f); // between hops, on the path
    EXPECT_NEAR(t.position().y, 2.0f, 1e-5f);
}

TEST_F(TweenTest, MovesScalesAndPropertiesReachTheirEnds) {
    Transform& parent = make("P");
    // Puts the parent away from the origin so that world and local targets differ: world x = 1 is
    // local x = -9.
    parent.setPosition({10, 0, 0});
    Transform& t = engine.instantiate("C", nullptr, &parent).transform();
    auto* tint = t.gameObject().addComponent<Tint>();
    glm::vec3 seen(0.0f);
    tweens.move(t, {1, 2, 3}, 0.5f);
    tweens.scaleY(t, 4.0f, 0.5f).setEase(Ease::OutBack);
    tweens.scaleX(t, 2.0f, 0.5f);
    tweens.fade(tint, 0.0f, 0.5f);
    tweens.value(nullptr, glm::vec3(0.0f), glm::vec3(1, 2, 3), 0.5f, [&](glm::vec3 v) { seen = v; });
    run(engine, 0.5f);
    // The world position is worked out through the parent and can carry rounding, so it gets a
    // tolerance, while the local scale is compared exactly.
    EXPECT_LT(glm::length(t.position() - glm::vec3(1, 2, 3)), 1e-5f);
    // z has no tween and keeps its 1, and y ends on exactly 4 although OutBack overshoots on the
    // way.
    EXPECT_EQ(t.localScale(), glm::vec3(2, 4, 1));
    EXPECT_EQ(tint->color(), glm::vec4(0.25f, 0.5f, 0.75f, 0.0f)) << "a fade only touches alpha";
    EXPECT_EQ(seen, glm::vec3(1, 2, 3));

    // Two single-axis tweens on one transform each drive their own axis.
    tweens.moveLocalX(t, -1.0f, 0.5f);
    tweens.moveLocalZ(t, 7.0f, 0.5f);
    tweens.moveY(t, 5.0f, 0.5f);
    run(engine, 0.5f);
    EXPECT_NEAR(t.localPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().z, 7.0f, 1e-5f);
    EXPECT_NEAR(t.position().y, 5.0f, 1e-5f);
}

TEST_F(TweenTest, DelayedCallsRunOnTheScaledClock) {
    GameObject& owner = engine.instantiate("Owner", nullptr);
    int free = 0, owned = 0;
    tweens.delayedCall(0.5f, [&] { ++free; });
    tweens.delayedCall(&owner, 0.5f, [&] { ++owned; });
    engine.clock().timeScale = 0.5f;
    // 0.875 s at half speed is 0.4375 s, just short of the 0.5 s delay; the next 0.125 s brings it
    // to exactly 0.5.
    run(engine, 0.875f);
    EXPECT_EQ(free, 0);
    engine.tick(0.125f);
    EXPECT_EQ(free, 1);
    EXPECT_EQ(owned, 1);

    TweenHandle cancelled = tweens.delayedCall(0.25f, [&] { ++free; });
    TweenHandle orphaned = tweens.delayedCall(&owner, 0.25f, [&] { ++owned; });
    Object::destroy(&owner);
    engine.tick(0.125f);
    // The call owned by the destroyed object is already dead, so only the free one is counted.
    // Killed without completion, it never runs.
    EXPECT_EQ(tweens.killAll(false), 1);
    run(engine, 1.0f);
    EXPECT_EQ(free, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_FALSE(cancelled.isActive());
    EXPECT_FALSE(orphaned.isActive());
}

TEST_F(TweenTest, AHandleOfAFinishedTweenNeverReachesTheTweenThatReusesItsPlace) {
    Transform& a = make("A");
    Transform& b = make("B");
    TweenHandle first = tweens.moveLocal(a, {1, 0, 0}, step);
    engine.tick(step); // ends; its place is kept for the next tween
    ASSERT_FALSE(first.isActive());
    int done = 0;
    TweenHandle second = tweens.moveLocal(b, {2, 0, 0}, 1.0f).onComplete([&done] { ++done; });
    first.kill(true);
    // None of these may get through: a delay of 5 s would keep b from arriving within the second
    // that follows, and the callback reports a failure if it runs.
    first.setDelay(5.0f).setLoops(3).onComplete([] { ADD_FAILURE() << "reached the new tween"; });
    EXPECT_TRUE(second.isActive());
    run(engine, 1.0f);
    EXPECT_EQ(b.localPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompletionsKeepWhatTheyCaptureSmallOrLarge) {
    Transform& t = make();
    std::vector<std::string> done;
    const std::string big(200, 'x'); // far past a callback's own room
    std::array<double, 16> large{};
    // Only the last element is set, so a copy that was cut short would lose it.
    large[15] = 7.0;
    tweens.moveLocal(t, {1, 0, 0}, step).onComplete([&done] { done.push_back("small"); });
    // `big` and `large` are captured by copy, so the callback carries its own data until the tween
    // ends. It builds "xxx" and "7", using both captures.
    tweens.moveLocal(t, {1, 0, 0}, step).onComplete([&done, big, large] { done.push_back(big.substr(0, 3) + std::to_string(static_cast<int>(large[15]))); });
    engine.tick(step);
    EXPECT_EQ(done, (std::vector<std::string>{"small", "xxx7"}));
}
