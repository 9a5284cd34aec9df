#pragma once
#include <memory>

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/IAudioSource.h"
#include "core/Component.h"

namespace platform {

// Plays a clip. Whether it is playing follows the clip's length on the engine's unscaled clock
// (divided by the pitch), so game logic runs the same with or without a sound device; the mixer
// only makes it heard. Disabling the source stops it.
class AudioSource : public Component, public IAudioSource {
public:
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    bool isPlaying() const override;
    float pitch() const override { return pitch_; }
    void setPitch(float pitch) override;
    void play() override;
    void playDelayed(float seconds) override;
    void stop() override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    double now() const;
    void startVoice();

    std::shared_ptr<const AudioClip> clip_;
    float pitch_ = 1.0f;
    bool scheduled_ = false;  // play() or playDelayed() and not yet stopped
    bool begun_ = false;    // the delay is over
    double startAt_ = 0.0;
    double endAt_ = 0.0;      // when a non-looping clip is over
    AudioMixer::VoiceId voice_ = 0;
};

} // namespace platform
