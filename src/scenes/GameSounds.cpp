#include "scenes/GameSounds.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/audio/ClipSynth.h"

using namespace platform;

namespace {
// A soft plucked note: a sine with a little octave, struck at `at` and decaying at `rate`.
float pluck(float t, float at, float frequency, float rate) {
    if (t < at) return 0.0f;
    const float local = t - at;
    const float attack = std::min(local / 0.01f, 1.0f);
    return attack * ClipSynth::decay(local, rate) * (ClipSynth::tone(frequency, local) + 0.3f * ClipSynth::tone(2.0f * frequency, local));
}

// Notes struck one after another: each {start, frequency}.
float notes(float t, std::initializer_list<std::pair<float, float>> list, float rate) {
    float sum = 0.0f;
    for (const auto& [at, frequency] : list) sum += pluck(t, at, frequency, rate);
    return sum;
}

std::shared_ptr<const AudioClip> purchase() {
    return ClipSynth::render("purchase", 0.3f, [](float t) { return notes(t, {{0.0f, 784}, {0.06f, 1175}}, 16); });
}

std::shared_ptr<const AudioClip> win() {
    return ClipSynth::render("win", 1.4f, [](float t) {
        return notes(t, {{0.0f, 523}, {0.12f, 659}, {0.24f, 784}, {0.40f, 1047}, {0.40f, 659}, {0.40f, 784}}, 3.2f);
    });
}

std::shared_ptr<const AudioClip> frame() {
    return ClipSynth::render("frame", 0.5f, [](float t) { return notes(t, {{0.0f, 1319}, {0.05f, 1976}}, 8); });
}

std::shared_ptr<const AudioClip> step() {
    auto tone = ClipSynth::sweep(400, 700, 0.09f, 28);
    auto n = ClipSynth::noise(45, 0.25f);
    return ClipSynth::render("step", 0.09f, [=](float t) { return tone(t) + n(t); });
}

// Eight bars of a slow arpeggio over four chords, quiet and round; a whole number of beats long so
// that the loop point falls on a beat.
std::shared_ptr<const AudioClip> music() {
    return ClipSynth::render("music", 9.6f, [](float t) {
        constexpr float beat = 0.3f;
        static const float chords[4][4] = {{262, 330, 392, 494}, {220, 262, 330, 392}, {175, 220, 262, 330}, {196, 247, 294, 392}};
        static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        const int index = static_cast<int>(t / beat);
        float sum = 0.0f;
        // The note of this beat and the ringing tails of the two before.
        for (int k = std::max(0, index - 2); k <= index; ++k) sum += pluck(t, static_cast<float>(k) * beat, chords[(k / 8) % 4][order[k % 8]], 3.5f);
        // The bar's bass note and the tail of the one before.
        for (int bar = std::max(0, index / 8 - 1); bar <= index / 8; ++bar)
            sum += 0.8f * pluck(t, static_cast<float>(bar * 8) * beat, chords[bar % 4][0] / 2.0f, 0.9f);
        return sum;
    });
}
} // namespace

void GameSounds::install() {
    ClipSynth::add("purchase", purchase);
    ClipSynth::add("win", win);
    ClipSynth::add("frame", frame);
    ClipSynth::add("step", step);
    ClipSynth::add("music", music);
}
