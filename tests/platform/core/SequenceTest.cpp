/*
 * Runs coroutine sequences and scheduled calls on an engine stepped by hand, and checks when they
 * resume. A sequence runs at once up to its first wait and is then resumed by engine ticks,
 * leaving a mark at each step, so the number and values of the marks tell how far it got and when.
 * Time scale, deactivation, destruction and cancelling are all checked through those marks and
 * through call counters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/SequenceRunner.h"

using namespace platform;

namespace {
class Runner : public Component {
public:
    std::vector<float> marks; // engine time at each step
    Sequence waits(float a, float b) {
        marks.push_back(Time::time());
        co_await wait(a);
        marks.push_back(Time::time());
        co_await wait(b);
        marks.push_back(Time::time());
    }
    // Marks frame numbers rather than times, so the marks show whether a frame was skipped or used
    // twice.
    Sequence frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(static_cast<float>(Time::frameCount()));
            co_await nextFrame();
        }
    }
};
} // namespace

// Runs the same two waits, of 0.5 s and about 1 s, under different frame lengths and time scales,
// and compares how many marks were left. One mark means still in the first wait, two in the
// second, three finished.
TEST(SequenceTest, WaitsFollowScaledTimeAndTakeAtLeastOneFrame) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        float timeScale;
        std::size_t marksAfter;
    };
    const std::vector<Case> cases = {
        {"short frames", std::vector<float>(9, 0.1f), 1.0f, 2},           // 0.9 s: first wait (0.5) done
        {"exact", std::vector<float>(15, 0.1f), 1.0f, 3},                  // 1.5 s: both done
        {"one long frame resumes once", {5.0f}, 1.0f, 2},                  // a long frame ends one wait only
        {"half speed", std::vector<float>(15, 0.1f), 0.5f, 2},             // 0.75 s of game time
        {"paused", std::vector<float>(30, 0.1f), 0.0f, 1},
    };
    for (const Case& c : cases) {
        Engine engine(1);
        engine.clock().timeScale = c.timeScale;
        auto* r = engine.instantiate("R", nullptr).addComponent<Runner>();
        // The second wait is a little under 1 s because fifteen steps of 0.1f need not add up to
        // exactly 1.5; a tiny shortfall would cost the "exact" case one more frame.
        r->startSequence(r->waits(0.5f, 1.0f - 1e-4f));
        EXPECT_EQ(r->marks.size(), 1u) << c.name << ": runs at once up to the first wait";
        for (float dt : c.frames) engine.tick(dt);
        EXPECT_EQ(r->marks.size(), c.marksAfter) << c.name;
    }
}

TEST(SequenceTest, ZeroWaitStillTakesAFrame) {
    Engine engine(1);
    auto* r = engine.instantiate("R", nullptr).addComponent<Runner>();
    r->startSequence(r->frames(3));
    EXPECT_EQ(r->marks, std::vector<float>{0.0f});
    engine.tick(0.016f);
    engine.tick(0.016f);
    EXPECT_EQ(r->marks, (std::vector<float>{0.0f, 1.0f, 2.0f}));
}

TEST(SequenceTest, StopsWhenTheObjectIsDeactivatedOrDestroyed) {
    Engine engine(1);
    auto* a = engine.instantiate("A", nullptr).addComponent<Runner>();
    auto* b = engine.instantiate("B", nullptr).addComponent<Runner>();
    a->startSequence(a->frames(10));
    b->startSequence(b->frames(10));
    engine.tick(0.016f);
    a->gameObject().setActive(false);
    Object::destroy(&b->gameObject());
    engine.tick(0.016f);
    // Switching the object on again must not revive its sequence: a keeps the two marks from its
    // start and the first tick.
    a->gameObject().setActive(true);
    engine.tick(0.016f);
    EXPECT_EQ(a->marks.size(), 2u);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST(SequenceTest, ScheduledCallsRunByNameUntilCancelled) {
    Engine engine(1);
    auto* r = engine.instantiate("R", nullptr).addComponent<Runner>();
    int repeats = 0, once = 0;
    // The first number is the delay before the first call, the second the time between calls.
    r->invokeRepeating("refresh", [&] { ++repeats; }, 2.0f, 30.0f);
    r->invoke("once", [&] { ++once; }, 0.5f);
    // Stopping at 65 s leaves about 3 s after the call at 62 s, so rounding in the summed steps
    // cannot change the count.
    for (int i = 0; i < 65 * 10; ++i) engine.tick(0.1f); // 65 s
    EXPECT_EQ(repeats, 3); // at 2, 32 and 62 s
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(r->isInvoking("refresh"));
    EXPECT_FALSE(r->isInvoking("once"));
    r->cancelInvoke("refresh");
    // Another 40 s passes 92 s, when the fourth call would have been due.
    for (int i = 0; i < 400; ++i) engine.tick(0.1f);
    EXPECT_EQ(repeats, 3);
}
