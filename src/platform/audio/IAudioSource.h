#pragma once

namespace platform {

// What game code needs of a sound emitter; the audio backend implements it.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    virtual bool isPlaying() const = 0;
    virtual float pitch() const = 0;
    virtual void setPitch(float pitch) = 0;
    virtual void play() = 0;
    // Starts playing after `seconds` of game time.
    virtual void playDelayed(float seconds) = 0;
    virtual void stop() = 0;
};

} // namespace platform
