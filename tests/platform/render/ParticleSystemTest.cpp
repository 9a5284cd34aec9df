/*
 * Checks when a particle system reports that it has stopped: once per stop, only if its stop
 * action asks for it, and not before the last particle is gone. The fixture builds a system with a
 * recorder on the same object, and `run` moves time on in small ticks.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

using namespace platform;

namespace {

class StopRecorder : public Component {
public:
    int stops = 0;
    // Stays -1 until a stop is reported, so it cannot be mistaken for a report with no particles
    // left.
    int particlesLeft = -1;
    void onParticleSystemStopped() override {
        ++stops;
        particlesLeft = getComponent<ParticleSystem>()->particleCount();
    }
};

class RenderParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& make(ParticleStopAction action, bool looping) {
        GameObject& o = engine.activeScene().createObject("Sparks");
        auto* p = o.addComponent<ParticleSystem>();
        p->stopAction = action;
        p->looping = looping;
        p->duration = 0.5f;
        p->startLifetime = {0.3f, 0.8f};
        p->bursts = {{0.0f, 12}, {0.25f, 5}};
        recorder = o.addComponent<StopRecorder>();
        // Woken only after the settings and the recorder are in place.
        engine.wake(o);
        return *p;
    }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) engine.tick(0.02f);
    }
    Engine engine{1};
    StopRecorder* recorder = nullptr;
};

TEST_F(RenderParticleSystemTest, ReportsItsStopOnceAfterTheLastParticleDies) {
    ParticleSystem& p = make(ParticleStopAction::Callback, false);
    run(0.6f); // emission is over, particles still fly
    EXPECT_GT(p.particleCount(), 0);
    EXPECT_EQ(recorder->stops, 0);
    // Emission ends at 0.5 and a particle lives at most 0.8, so all are gone by 1.3; this run ends
    // at about 1.6.
    run(1.0f);
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_EQ(recorder->particlesLeft, 0);
    EXPECT_FALSE(p.isAlive());
    run(1.0f);
    EXPECT_EQ(recorder->stops, 1);
}

TEST_F(RenderParticleSystemTest, ReportsNothingWithoutTheCallbackStopAction) {
    make(ParticleStopAction::None, false);
    run(2.0f);
    EXPECT_EQ(recorder->stops, 0);
}

TEST_F(RenderParticleSystemTest, LoopingSystemStopsOnlyWhenToldAndItsParticlesAreGone) {
    ParticleSystem& p = make(ParticleStopAction::Callback, true);
    // Six rounds of the 0.5 duration, so reaching the end of a round is not a stop.
    run(3.0f);
    EXPECT_EQ(recorder->stops, 0);
    EXPECT_GT(p.particleCount(), 0);
    p.stop();
    run(1.0f);
    EXPECT_EQ(recorder->stops, 1);
    p.play(); // a replayed system reports its next stop again
    p.stop();
    run(1.0f);
    EXPECT_EQ(recorder->stops, 2);
}

} // namespace
