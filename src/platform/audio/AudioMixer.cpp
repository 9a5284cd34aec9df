/*
 * Sums the playing voices into an interleaved float buffer and holds the peaks under a ceiling.
 * Control calls edit the voice list while mix, run from the sound device's callback, reads and
 * advances it, so both sides take mutex_. A voice leaves the list when stopped or when mix finds
 * it finished; its id then matches nothing and later calls on it do nothing.
 */
#include "audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Takes no lock: the caller must hold mutex_, also while it uses the pointer.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    if (!clip || clip->samples().empty()) return 0;
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    // Negative pitch is clamped because mix only steps forwards; at 0 the voice stays on its
    // sample and does not end.
    voices_.push_back({id, std::move(clip), 0.0, volume, std::max(pitch, 0.0f), loop});
    return id;
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::setPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->pitch = std::max(pitch, 0.0f);
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::setMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool AudioMixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void AudioMixer::mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    // Muted voices still advance, so they end on time.
    const float gain = muted_ ? 0.0f : 1.0f;
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples();
        const double length = static_cast<double>(s.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 and 44100 Hz output steps 0.5,
        // so every other frame is interpolated.
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / outputRate_;
        for (int f = 0; f < frames && v.position < length; ++f) {
            const auto i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Past the last sample a loop blends into its first, a single play into silence.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            const float sample = (s[i] + (next - s[i]) * frac) * v.volume * gain;
            for (int c = 0; c < channels; ++c) out[f * channels + c] += sample;
            v.position += step;
            if (v.loop && v.position >= length) v.position -= length;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->samples().size()); });
    limit(out, frames, channels);
}

void AudioMixer::limit(float* out, int frames, int channels) {
    const float recover = 1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(outputRate_)));
    for (int f = 0; f < frames; ++f) {
        float* frame = out + static_cast<std::size_t>(f) * channels;
        const float level = std::abs(frame[0]); // every channel carries the same signal
        const float allowed = level > ceiling ? ceiling / level : 1.0f;
        // The gain drops at once, to 0.5 for a level twice the ceiling, then closes about 63 % of
        // the gap to 1 per releaseSeconds. It carries over between buffers.
        limiterGain_ = std::min(allowed, limiterGain_ + (1.0f - limiterGain_) * recover);
        for (int c = 0; c < channels; ++c) frame[c] *= limiterGain_;
    }
}

} // namespace platform
