/*
 * Turns play, stop and pitch requests into a start and an end time on the unscaled clock, and
 * starts or stops a mixer voice to match. playDelayed() first resets the source; for a real delay
 * it leaves startVoice() to update(), so the sound begins at the first update at or after its
 * time.
 */
#include "audio/AudioSource.h"

#include <algorithm>

#include "audio/Audio.h"
#include "core/Engine.h"

namespace platform {
namespace {
// The shortest pitch used to time a clip: a pitch of 0 would never end.
constexpr float kMinTimingPitch = 0.01f;
} // namespace

double AudioSource::now() const {
    Engine* e = Engine::current();
    return e ? e->clock().unscaledTime : 0.0;
}

bool AudioSource::isPlaying() const {
    if (!scheduled_) return false;
    if (!begun_ || loop) return true;
    return now() < endAt_;
}

void AudioSource::setPitch(float pitch) {
    // With 2 s left at pitch 1, a change to pitch 2 moves the end to 1 s from now.
    if (begun_ && !loop) {
        // the rest of the clip now plays at the new rate
        const double remaining = std::max(0.0, endAt_ - now()) * std::max(pitch_, kMinTimingPitch);
        endAt_ = now() + remaining / std::max(pitch, kMinTimingPitch);
    }
    pitch_ = pitch;
    if (AudioMixer* m = Audio::mixer(); m && voice_) m->setPitch(voice_, pitch);
}

void AudioSource::play() { playDelayed(0.0f); }

void AudioSource::playDelayed(float seconds) {
    stop();
    if (!clip_) return;
    scheduled_ = true;
    startAt_ = now() + std::max(0.0f, seconds);
    if (seconds <= 0.0f) startVoice();
}

void AudioSource::startVoice() {
    begun_ = true;
    // Counted from startAt_, not from now, so a delayed start noticed a frame late does not push
    // the end back.
    endAt_ = startAt_ + clip_->length() / std::max(pitch_, kMinTimingPitch);
    if (AudioMixer* m = Audio::mixer()) voice_ = m->play(clip_, volume, pitch_, loop);
}

void AudioSource::stop() {
    if (AudioMixer* m = Audio::mixer(); m && voice_) m->stop(voice_);
    voice_ = 0;
    scheduled_ = false;
    begun_ = false;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
    if (scheduled_ && !begun_ && now() >= startAt_) startVoice();
}

} // namespace platform
