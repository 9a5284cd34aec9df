/*
 * Throttles one-shot clips by name: a play has to pass the gap check and then the voice limit
 * before it is counted and handed to the mixer. A refused play leaves the clip's last time and
 * count as they were, so hammering a clip does not lengthen its silence.
 */
#include "playfield/SoundBoard.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Engine.h"

using namespace platform;

Ref<SoundBoard> SoundBoard::Instance;

void SoundBoard::awake() { claimInstance(Instance); }

bool SoundBoard::play(std::string_view name) {
    const auto ruled = rules.find(name);
    const Rule rule = ruled != rules.end() ? ruled->second : Rule{};
    auto known = states_.find(name);
    if (known == states_.end()) known = states_.emplace(std::string(name), State{}).first;
    State& state = known->second;
    const double now = Engine::current()->clock().unscaledTime;
    if (now - state.lastAt < rule.minGap) return false;
    AudioMixer* mixer = Audio::mixer();
    // Finished voices are dropped before the limit is checked: with maxVoices at 4, four voices
    // still ringing refuse a fifth play.
    if (mixer) std::erase_if(state.voices, [&](AudioMixer::VoiceId v) { return !mixer->isPlaying(v); });
    if (static_cast<int>(state.voices.size()) >= rule.maxVoices) return false;
    // A spread of 0.1 draws from 0.9 to 1.1; with no spread, nothing is drawn.
    const float pitch = rule.pitchSpread > 0.0f ? pitch_.rangeFloat(1.0f - rule.pitchSpread, 1.0f + rule.pitchSpread) : 1.0f;
    state.lastAt = now;
    ++state.played;
    if (mixer == nullptr) return true; // no device: the game goes on the same, unheard
    if (auto clip = ClipSynth::get(name)) state.voices.push_back(mixer->play(clip, rule.volume, pitch, false));
    return true;
}

void SoundBoard::playIfAny(std::string_view name) {
    if (SoundBoard* board = Instance.get()) board->play(name);
}

int SoundBoard::timesPlayed(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? 0 : it->second.played;
}
