/*
 * Mixes clips with known samples into a plain buffer, so the expected output can be worked out
 * frame by frame without a sound device. The mixer keeps its voices between calls: a second mix()
 * carries on where the first stopped, and several tests rely on that to reach the end of a clip or
 * to watch the gain recover. The synthesised clips are checked on their own samples, without a
 * mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipSynth.h"

using namespace platform;

namespace {

// A clip whose sample i is i / n: what a voice plays back shows where it read the clip.
std::shared_ptr<const AudioClip> ramp(int n) {
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / n;
    return std::make_shared<AudioClip>("ramp", std::move(s), 44100);
}

// Renders the next frames as interleaved stereo: the left sample of frame f is at 2 * f and the
// right one at 2 * f + 1.
std::vector<float> mix(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.mix(out.data(), frames, 2);
    return out;
}

struct PitchCase {
    float pitch;
    int framesPlayed; // 1000 clip samples at this pitch
};

class AudioMixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(AudioMixerPitch, ReadsTheClipAtItsPitchAndEndsWithIt) {
    const PitchCase c = GetParam();
    AudioMixer mixer(44100);
    const auto id = mixer.play(ramp(1000), 0.5f, c.pitch, false);
    // 1500 frames outlast the longer case of 1000, so the silence after the clip and the end of
    // the voice are covered as well.
    const std::vector<float> out = mix(mixer, 1500);
    for (int f = 0; f < 1500; ++f) {
        // At pitch 2, frame 10 reads clip position 20, whose sample is 0.02; the volume of 0.5
        // makes that 0.01.
        const float clipPosition = static_cast<float>(f) * c.pitch;
        const float expected = f < c.framesPlayed ? 0.5f * clipPosition / 1000.0f : 0.0f;
        ASSERT_NEAR(out[static_cast<std::size_t>(f) * 2], expected, 1e-4f) << "frame " << f;
        ASSERT_EQ(out[static_cast<std::size_t>(f) * 2], out[static_cast<std::size_t>(f) * 2 + 1]) << "both channels";
    }
    EXPECT_FALSE(mixer.isPlaying(id));
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioMixerPitch, ::testing::Values(PitchCase{1.0f, 1000}, PitchCase{2.0f, 500}));

TEST(AudioMixer, VoicesAddUpAndMutingSilencesWithoutStoppingThem) {
    AudioMixer mixer(44100);
    mixer.play(ramp(100), 1.0f, 1.0f, false);
    mixer.play(ramp(100), 1.0f, 1.0f, true);
    std::vector<float> out = mix(mixer, 50);
    // Both voices are at sample 40 of 100 here, so 0.4 + 0.4 = 0.8 is expected.
    EXPECT_NEAR(out[40 * 2], 2.0f * 40 / 100, 1e-5f);
    mixer.setMuted(true);
    // With the 50 frames already mixed this makes 150, past the 100 samples of the one-shot, while
    // the loop wraps round.
    out = mix(mixer, 100);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 1) << "the one-shot ran out while muted, the loop goes on";
}

TEST(AudioMixer, SynthesisedClipsAreShortAndAudible) {
    for (const char* name : {"bounce", "hit", "break", "coin", "diamond", "fail", "click"}) {
        auto clip = ClipSynth::get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 1.0f) << name;
        float peak = 0.0f;
        // The peak is taken over absolute values, so a clip that swings mostly below zero is
        // measured correctly.
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

// A constant clip: what comes out shows the limiter's gain.
std::shared_ptr<const AudioClip> level(float value, int n) {
    return std::make_shared<AudioClip>("level", std::vector<float>(static_cast<std::size_t>(n), value), 44100);
}

TEST(AudioMixer, ALoudSumIsHeldUnderTheCeilingAndTheGainComesBack) {
    AudioMixer mixer(44100);
    for (int i = 0; i < 6; ++i) mixer.play(level(0.8f, 4410), 1.0f, 1.0f, false); // 4.8 for 0.1 s
    // This mix is exactly as long as the six clips, so none of them sounds in the next one.
    std::vector<float> out = mix(mixer, 4410);
    for (float s : out) ASSERT_LE(std::abs(s), AudioMixer::ceiling + 1e-6f);
    EXPECT_NEAR(out[2 * 4409], AudioMixer::ceiling, 1e-4f) << "held at the ceiling, not silenced";

    // The quiet clip is as long as the mix that follows. Were it shorter, the drop to silence at
    // its end would break the check that the output never falls.
    mixer.play(level(0.5f, 2 * 44100), 1.0f, 1.0f, false);
    out = mix(mixer, 2 * 44100);
    EXPECT_LT(out[0], 0.5f) << "the gain recovers over the release, not at once";
    EXPECT_NEAR(out[out.size() - 2], 0.5f, 1e-3f) << "two seconds later a quiet voice plays at its own level";
    // Steps of two compare left samples with left samples. The clip is constant, so a rise in the
    // output is a rise in the gain.
    for (std::size_t i = 2; i < out.size(); i += 2) ASSERT_GE(out[i], out[i - 2]) << "the gain only rises while nothing is loud";
}

} // namespace
