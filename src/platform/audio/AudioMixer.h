#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/AudioClip.h"

namespace platform {

// Mixes the playing voices into an interleaved float buffer. The game thread starts and stops
// voices while the audio device's thread pulls samples, so every call takes the lock. A voice
// reads its clip at `pitch` times its rate (linear interpolation) and ends at the clip's end
// unless it loops.
//
// The sum goes through a peak limiter: when it would pass `ceiling` the gain drops at once just
// enough to keep it there and comes back up over `releaseSeconds`, so many voices at once get
// quieter for a moment instead of clipping. A sum below the ceiling passes unchanged.
class AudioMixer {
public:
    explicit AudioMixer(int outputRate = 44100) : outputRate_(outputRate) {}

    using VoiceId = std::uint64_t;
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    void stop(VoiceId voice);
    void stopAll();
    void setPitch(VoiceId voice, float pitch);
    bool isPlaying(VoiceId voice) const;
    int voiceCount() const;

    void setMuted(bool muted);
    bool muted() const;

    // Fills `frames` frames of `channels` interleaved samples (the same signal on every channel).
    void mix(float* out, int frames, int channels);
    int outputRate() const { return outputRate_; }

    static constexpr float ceiling = 0.89f; // -1 dB of full scale
    static constexpr float releaseSeconds = 0.25f;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position; // in clip samples
        float volume;
        float pitch;
        bool loop;
    };
    Voice* find(VoiceId id);
    void limit(float* out, int frames, int channels);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    int outputRate_;
    bool muted_ = false;
    float limiterGain_ = 1.0f;
};

} // namespace platform
