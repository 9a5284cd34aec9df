#include "audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include "audio/AudioMixer.h"

namespace platform {
namespace {
void feed(void* userdata, Uint8* stream, int bytes) {
    constexpr int kChannels = 2;
    static_cast<AudioMixer*>(userdata)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels),
                                            kChannels);
}
} // namespace

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = feed;
    want.userdata = &mixer;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        close();
        return false;
    }
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

} // namespace platform
