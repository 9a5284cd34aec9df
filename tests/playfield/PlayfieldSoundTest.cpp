/*
 * Checks that randomPitchPlay leaves a playing source untouched and starts an idle one once, at a
 * pitch from 0.8 to 1.3. A fake source records the pitch and counts the plays, so no audio is
 * needed.
 */
#include "playfield/PlayfieldSound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/IAudioSource.h"

namespace {

class FakeAudioSource : public platform::IAudioSource {
public:
    bool playing = false;
    float currentPitch = 1.0f;
    int plays = 0;

    bool isPlaying() const override { return playing; }
    float pitch() const override { return currentPitch; }
    void setPitch(float p) override { currentPitch = p; }
    void play() override { playing = true; ++plays; }
    void playDelayed(float) override { ADD_FAILURE() << "randomPitchPlay plays at once"; }
    void stop() override { playing = false; }
};

TEST(RandomPitchPlay, LeavesAPlayingSourceAlone) {
    FakeAudioSource source;
    source.playing = true;
    // Lies outside the random range, so a new draw could not go unnoticed.
    source.currentPitch = 1.7f;
    PlayfieldSound::randomPitchPlay(source);
    EXPECT_EQ(source.currentPitch, 1.7f);
    EXPECT_EQ(source.plays, 0);
}

TEST(RandomPitchPlay, StartsAnIdleSourceAtARandomPitch) {
    float lowest = 2.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // A fresh source each time, since play() leaves it playing and a playing source is
        // skipped.
        FakeAudioSource source;
        PlayfieldSound::randomPitchPlay(source);
        ASSERT_EQ(source.plays, 1);
        ASSERT_GE(source.currentPitch, 0.8f);
        ASSERT_LE(source.currentPitch, 1.3f);
        lowest = std::min(lowest, source.currentPitch);
        highest = std::max(highest, source.currentPitch);
    }
    // 200 uniform draws over 0.8 … 1.3 all but surely reach both outer tenths.
    EXPECT_LT(lowest, 0.85f);
    // Each outer tenth is 0.05 wide; 200 draws miss a given one with a chance of 0.9^200, under
    // one in a billion.
    EXPECT_GT(highest, 1.25f);
}

} // namespace
