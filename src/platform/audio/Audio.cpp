/*
 * Keeps the mute flag and a borrowed mixer pointer in one function-local static. The flag outlives
 * any mixer: muting with none set is remembered, and setMixer passes it to the next one.
 */
#include "audio/Audio.h"

#include "audio/AudioMixer.h"

namespace platform {
namespace {
struct AudioState {
    AudioMixer* mixer = nullptr;
    bool muted = false;
};
AudioState& state() {
    static AudioState s;
    return s;
}
} // namespace

void Audio::setMuted(bool muted) {
    state().muted = muted;
    if (state().mixer) state().mixer->setMuted(muted);
}

bool Audio::muted() { return state().muted; }

void Audio::setMixer(AudioMixer* mixer) {
    state().mixer = mixer;
    if (mixer) mixer->setMuted(state().muted);
}

AudioMixer* Audio::mixer() { return state().mixer; }

} // namespace platform
