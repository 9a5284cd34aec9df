#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioMixer.h"

namespace platform {

// An offline render of the game's sound: a mixer of its own, pulled once a frame for exactly the
// frame's length of samples (the fraction carried over), so a run with --fixed-dt gives the same
// file every time. Writes 16-bit mono PCM WAV.
class WavRecorder {
public:
    explicit WavRecorder(int rate = 44100) : mixer_(rate) {}

    AudioMixer& mixer() { return mixer_; }
    void advance(double seconds);
    const std::vector<float>& samples() const { return samples_; }
    bool write(const std::filesystem::path& file, std::string& error) const;

private:
    AudioMixer mixer_;
    std::vector<float> samples_;
    double owed_ = 0.0; // samples due but not yet rendered (below one)
};

} // namespace platform
