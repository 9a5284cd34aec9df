/*
 * Follows a source's playing state while the engine clock is stepped by hand with no mixer set.
 * The fixture builds one object with a half-second clip, wakes it and lets it through a first
 * frame; the tests then start the source and move time on with run().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using namespace platform;

namespace {

// No device here: a source's playing state must follow the clip's length in engine time alone.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::setMixer(nullptr);
        GameObject& o = engine.activeScene().createObject("Speaker");
        source = o.addComponent<AudioSource>();
        source->setClip(std::make_shared<AudioClip>("half second", std::vector<float>(22050, 0.1f), 44100));
        engine.wake(o);
        // A tick of zero length takes the new object through a frame without using up any time.
        engine.tick(0.0f);
    }
    // Steps of 10 ms; adding 0.5 rounds to the nearest count, since a product just below 20 would
    // otherwise be cut to 19.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) engine.tick(0.01f);
    }
    Engine engine{1};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthDividedByItsPitch) {
    source->setPitch(2.0f);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // At pitch 2 the clip lasts 0.5 / 2 = 0.25 s, between the checks at 0.2 and 0.3 s.
    run(0.2f);
    EXPECT_TRUE(source->isPlaying());
    run(0.1f);
    EXPECT_FALSE(source->isPlaying());
    source->setPitch(1.0f);
    source->play();
    run(0.45f);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingUntilTheClipEnds) {
    source->playDelayed(0.3f);
    run(0.2f);
    EXPECT_TRUE(source->isPlaying());
    run(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "0.5 s of clip after a 0.3 s delay";
    run(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsIt) {
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
