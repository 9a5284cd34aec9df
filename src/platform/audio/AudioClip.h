/*
 * Holds a sound's samples with their rate and offers read access only, so players can share one
 * clip.
 */
#pragma once
#include <string>
#include <vector>

namespace platform {

// A mono sound in memory: samples in -1..1 at sampleRate.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100)
        : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    // In seconds: 22050 samples at 44100 give 0.5. The rate must not be 0.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

} // namespace platform
