/*
 * Computes sound clips sample by sample from functions of time. A Voice made by sweep(), noise()
 * or a plain lambda goes to render(), which samples it from t = 0 upward, then levels and fades
 * the result into an AudioClip. The engine's own clips are function-local statics made on their
 * first call; those from add() sit in a map, and get() looks in both places.
 */
#include "audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <random>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace platform {
namespace {
constexpr int kRate = 44100;
const float kTau = glm::two_pi<float>();
constexpr float kPeak = 0.8f;

// The map lives inside the function so that it exists before its first use, even when add() is
// called while globals are still being initialised.
std::map<std::string, std::function<std::shared_ptr<const AudioClip>()>, std::less<>>& added() {
    static std::map<std::string, std::function<std::shared_ptr<const AudioClip>()>, std::less<>> clips;
    return clips;
}
} // namespace

std::shared_ptr<const AudioClip> ClipSynth::render(const std::string& name, float seconds, const Voice& voice) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = voice(static_cast<float>(i) / kRate);
    // every clip peaks at the same level, below full scale, so mixes of a few stay clean
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // A silent clip has no peak to divide by and is left as it is.
    if (peak > 0.0f)
        for (float& s : samples) s *= kPeak / peak;
    // a few samples of fade at both ends so that no clip clicks
    const std::size_t fade = std::min<std::size_t>(64, samples.size() / 2);
    // The gain is 0 at the outermost sample and reaches 0.5 after 32 of the 64 steps. A clip
    // shorter than 128 samples fades over half its length at each end, so the two fades do not
    // overlap.
    for (std::size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
    return std::make_shared<AudioClip>(name, std::move(samples), kRate);
}

float ClipSynth::decay(float t, float rate) { return std::exp(-t * rate); }

// A tone whose frequency glides exponentially from f0 to f1 over `seconds`; phase is integrated.
ClipSynth::Voice ClipSynth::sweep(float f0, float f1, float seconds, float rate) {
    // Copies of the voice share this state through the pointers. A voice is good for one pass with
    // rising t, since a second pass would continue from the phase where the first ended.
    auto phase = std::make_shared<float>(0.0f);
    auto last = std::make_shared<float>(0.0f);
    return [=](float t) {
        // Equal times give equal ratios: from 520 to 260 Hz the halfway point is about 368 Hz, not
        // 390. After `seconds` the frequency stays at f1.
        float f = f0 * std::pow(f1 / f0, std::min(t / seconds, 1.0f));
        *phase += kTau * f * (t - *last);
        *last = t;
        return std::sin(*phase) * decay(t, rate);
    };
}

ClipSynth::Voice ClipSynth::noise(float rate, float amount) {
    auto g = std::make_shared<std::minstd_rand>(7);
    return [=](float t) { return std::uniform_real_distribution<float>(-1, 1)(*g) * decay(t, rate) * amount; };
}

float ClipSynth::tone(float frequency, float t) { return std::sin(kTau * frequency * t); }

void ClipSynth::add(const std::string& name, std::function<std::shared_ptr<const AudioClip>()> make) {
    // Built on first use and kept, like the engine's own clips.
    added()[name] = [make = std::move(make), clip = std::shared_ptr<const AudioClip>()]() mutable {
        // A null result is not kept, so `make` would run again on the next get.
        if (!clip) clip = make();
        return clip;
    };
}

std::shared_ptr<const AudioClip> ClipSynth::bounce() {
    static auto clip = render("bounce", 0.12f, sweep(520, 260, 0.12f, 30));
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::hit() {
    static auto clip = [] {
        auto tone = sweep(300, 140, 0.1f, 35);
        auto n = noise(60, 0.5f);
        // render() levels the sum, so these factors set the balance of tone and noise, not the
        // loudness.
        return render("hit", 0.1f, [=](float t) { return 0.6f * tone(t) + n(t); });
    }();
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::breakSound() {
    static auto clip = [] {
        auto n = noise(14, 0.8f);
        auto tone = sweep(180, 60, 0.3f, 12);
        return render("break", 0.3f, [=](float t) { return n(t) + 0.4f * tone(t); });
    }();
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::fail() {
    static auto clip = render("fail", 0.7f, [](float t) {
        float f = 330.0f * std::pow(0.5f, t / 0.7f);
        float square = std::sin(kTau * f * t) > 0 ? 1.0f : -1.0f;
        return 0.25f * square * decay(t, 3);
    });
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::click() {
    static auto clip = render("click", 0.04f, [](float t) { return std::sin(kTau * 1800.0f * t) * decay(t, 120); });
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::get(std::string_view name) {
    // The engine's names are tried first, so a clip added under one of them is not reached from
    // here.
    if (name == "bounce") return bounce();
    if (name == "hit") return hit();
    if (name == "break") return breakSound();
    if (name == "fail") return fail();
    if (name == "click") return click();
    auto it = added().find(name);
    return it == added().end() ? nullptr : it->second();
}

} // namespace platform
