/*
 * Records lifecycle hooks in one shared log and compares their order with what is expected as
 * objects are woken, ticked, switched on and off, and destroyed. Recorder components write the log
 * under a tag, and takeLog() hands it over and empties it, so a check covers just the steps since
 * the last one. The later tests follow the lifetime of objects through Ref, which turns null once
 * its target is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using namespace platform;

namespace {
std::vector<std::string> g_log;

// Logs its hooks as tag and hook name. It can also ask for its own object's destruction in the
// middle of a frame, after update has been logged.
class Recorder : public Component {
public:
    std::string tag = "r";
    bool destroySelfInUpdate = false;

protected:
    void awake() override { g_log.push_back(tag + ".awake"); }
    void onEnable() override { g_log.push_back(tag + ".onEnable"); }
    void start() override { g_log.push_back(tag + ".start"); }
    void fixedUpdate() override { g_log.push_back(tag + ".fixedUpdate"); }
    void update() override {
        g_log.push_back(tag + ".update");
        if (destroySelfInUpdate) Object::destroy(&gameObject());
    }
    void lateUpdate() override { g_log.push_back(tag + ".lateUpdate"); }
    void onDisable() override { g_log.push_back(tag + ".onDisable"); }
    void onDestroy() override { g_log.push_back(tag + ".onDestroy"); }
};

// The tag is set once the component exists, so a hook that ran inside addComponent would be logged
// under the default "r" and not match.
Recorder* addRecorder(GameObject& o, const std::string& tag) {
    auto* r = o.addComponent<Recorder>();
    r->tag = tag;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // With a fixed step of 0.1 s, a tick of 0.1 s holds one fixedUpdate, which the expected
        // frame order counts on.
        engine.clock().fixedDeltaTime = 0.1f;
    }
    std::vector<std::string> takeLog() { return std::exchange(g_log, {}); }
    Engine engine{1};
};
} // namespace

TEST_F(LifecycleTest, BuiltSceneWakesAllBeforeAnyStartAndRunsTheFrameOrder) {
    Scene& scene = engine.activeScene();
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B", &a.transform());
    addRecorder(a, "a");
    addRecorder(b, "b");
    // Waking the parent wakes the child with it: awake runs through the whole tree before the
    // first onEnable, and start is left to the next tick.
    engine.wake(a);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.awake", "b.awake", "a.onEnable", "b.onEnable"}));

    engine.tick(0.1f);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update",
                                                   "b.update", "a.lateUpdate", "b.lateUpdate"}));
}

// Applies one change of state per case to a parent and child that are already running, and expects
// the exact hooks it causes. An unchanged state must log nothing.
TEST_F(LifecycleTest, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& child)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"deactivate parent disables child", [](GameObject& p, GameObject&) { p.setActive(false); },
         {"p.onDisable", "c.onDisable"}},
        {"deactivate child only", [](GameObject&, GameObject& c) { c.setActive(false); }, {"c.onDisable"}},
        {"inactive child stays off when parent returns",
         [](GameObject& p, GameObject& c) {
             // The child is switched off by itself first, so switching the parent off logs nothing
             // more for it, and the parent's return does not bring it back.
             c.setActive(false);
             p.setActive(false);
             p.setActive(true);
         },
         {"c.onDisable", "p.onDisable", "p.onEnable"}},
        {"disabling a component", [](GameObject& p, GameObject&) { p.getComponent<Recorder>()->setEnabled(false); },
         {"p.onDisable"}},
        {"setting the same state twice", [](GameObject& p, GameObject&) { p.setActive(true); }, {}},
    };
    for (const Case& c : cases) {
        // A new engine per case keeps objects and states of one case out of the next.
        Engine e(2);
        GameObject& p = e.instantiate("P", [](GameObject& o) { addRecorder(o, "p"); });
        GameObject& child = e.instantiate("C", [](GameObject& o) { addRecorder(o, "c"); }, &p.transform());
        e.tick(0.016f);
        // Drops the entries from waking and the first frame, so what remains was caused by the
        // action alone.
        g_log.clear();
        c.act(p, child);
        EXPECT_EQ(takeLog(), c.expected) << c.name;
    }
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsNextFrame) {
    GameObject& o = engine.activeScene().createObject("Late");
    o.setActive(false);
    addRecorder(o, "x");
    engine.wake(o);
    // An object that is not active gets no hooks at all, not even awake, although it was woken and
    // a frame went by.
    engine.tick(0.016f);
    EXPECT_TRUE(takeLog().empty());
    // awake and onEnable run inside setActive itself, while start waits for the next tick.
    o.setActive(true);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"x.awake", "x.onEnable"}));
    engine.tick(0.016f);
    EXPECT_EQ(takeLog().front(), "x.start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndNullsRefs) {
    // The parent asks for its own destruction in update. The child never asks, and goes because it
    // hangs below the parent.
    GameObject& parent = engine.instantiate("P", [](GameObject& o) { addRecorder(o, "p")->destroySelfInUpdate = true; });
    GameObject& child = engine.instantiate("C", [](GameObject& o) { addRecorder(o, "c"); }, &parent.transform());
    Ref<GameObject> parentRef(&parent);
    Ref<Recorder> childRec(child.getComponent<Recorder>());
    engine.tick(0.1f);
    std::vector<std::string> log = takeLog();
    // the whole frame still ran for both before they went
    auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    // lateUpdate comes after the update that asked for the destruction, so finding it before the
    // first onDisable shows that the frame was finished first.
    EXPECT_LT(at("c.lateUpdate"), at("p.onDisable"));
    // The disabling reaches the child before the parent is told of its destruction.
    EXPECT_LT(at("c.onDisable"), at("p.onDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(engine.activeScene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsScaledTime) {
    GameObject& o = engine.instantiate("O", nullptr);
    Ref<GameObject> ref(&o);
    Object::destroy(&o, 1.0f);
    // At half speed the first tick adds 0.5 s of game time and the second 0.55 s. Together that is
    // 1.05 s, just past the delay of 1 s, so the result does not hang on rounding.
    engine.clock().timeScale = 0.5f;
    engine.tick(1.0f);
    EXPECT_TRUE(ref);
    engine.tick(1.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, KeepAliveSurvivesSceneReplacement) {
    GameObject& kept = engine.instantiate("Kept", nullptr);
    GameObject& gone = engine.instantiate("Gone", nullptr);
    engine.dontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(&kept), goneRef(&gone);
    // No tick follows: the old scene's objects must be gone when the call returns.
    engine.replaceActiveScene("Next", 1);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

TEST_F(LifecycleTest, TeardownNullsEveryRef) {
    // Declared outside the block so that it outlives the engine and can be asked afterwards.
    Ref<GameObject> ref;
    {
        Engine local(3);
        ref = &local.instantiate("O", nullptr);
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AnObjectAddedUnderALiveParentWakesOnTheNextFrame) {
    GameObject& parent = engine.instantiate("Parent", nullptr);
    // Takes the parent through a frame first, so the child joins a tree that is already running.
    // Nobody wakes the child by hand; the next tick has to find it.
    engine.tick(0.1f);
    GameObject& child = engine.activeScene().createObject("Late child", &parent.transform());
    addRecorder(child, "late");
    engine.tick(0.1f);
    std::vector<std::string> log = takeLog();
    // Stops the test on a shorter log, where begin() + 3 would point past the end.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(log.begin(), log.begin() + 3)),
              (std::vector<std::string>{"late.awake", "late.onEnable", "late.start"}));
}
