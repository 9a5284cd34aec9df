#pragma once
#include <memory>
#include <string_view>

#include "audio/AudioClip.h"

namespace platform {

// The game's sounds, made by code: short enveloped tones, sweeps and noise bursts.
// Names: "bounce", "hit", "break", "coin", "diamond", "fail", "click". Each is built once.
class ClipSynth {
public:
    static std::shared_ptr<const AudioClip> get(std::string_view name); // null for an unknown name
    static std::shared_ptr<const AudioClip> bounce();
    static std::shared_ptr<const AudioClip> hit();
    static std::shared_ptr<const AudioClip> breakSound();
    static std::shared_ptr<const AudioClip> coin();
    static std::shared_ptr<const AudioClip> diamond();
    static std::shared_ptr<const AudioClip> fail();
    static std::shared_ptr<const AudioClip> click();
};

} // namespace platform
