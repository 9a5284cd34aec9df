#pragma once
#include <cstdint>
#include <string>

namespace platform {

class AudioMixer;

// The sound card: opens SDL's default output and feeds it from a mixer on SDL's audio thread.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False with `error` set when there is no device; the game then runs silently.
    bool open(AudioMixer& mixer, std::string& error);
    void close();
    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }

private:
    std::uint32_t device_ = 0;
    int sampleRate_ = 44100;
    bool subsystemStarted_ = false;
};

} // namespace platform
