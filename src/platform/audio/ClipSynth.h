#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioClip.h"

namespace platform {

// Sounds made by code: short enveloped tones, sweeps and noise bursts, each built once.
// The engine's own: "bounce", "hit", "break", "fail", "click"; a game adds its own with add().
class ClipSynth {
public:
    // A voice: the sample at time t (seconds).
    using Voice = std::function<float(float)>;

    static std::shared_ptr<const AudioClip> get(std::string_view name); // null for an unknown name
    static std::shared_ptr<const AudioClip> bounce();
    static std::shared_ptr<const AudioClip> hit();
    static std::shared_ptr<const AudioClip> breakSound();
    static std::shared_ptr<const AudioClip> fail();
    static std::shared_ptr<const AudioClip> click();

    // Makes `name` known to get(); `make` runs on the first get and its clip is kept.
    static void add(const std::string& name, std::function<std::shared_ptr<const AudioClip>()> make);

    // The tools the clips are made with. render() samples `seconds` of a voice and brings every
    // clip to the same peak below full scale, with a few samples of fade at both ends so no clip
    // clicks.
    static std::shared_ptr<const AudioClip> render(const std::string& name, float seconds, const Voice& voice);
    static float decay(float t, float rate); // e^(−t·rate)
    static float tone(float frequency, float t); // a sine
    // A tone whose frequency glides exponentially from f0 to f1 over `seconds`, decaying at `rate`.
    static Voice sweep(float f0, float f1, float seconds, float rate);
    // White noise decaying at `rate`, scaled by `amount`; the same burst every time.
    static Voice noise(float rate, float amount);
};

} // namespace platform
