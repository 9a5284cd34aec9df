#include "audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "audio/AudioMixer.h"

namespace platform {
namespace {
void feed(void* userdata, Uint8* stream, int bytes) {
    constexpr int kChannels = 2;
    static_cast<AudioMixer*>(userdata)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels),
                                            kChannels);
}
// Sound libraries (ALSA above all) print a screenful of complaints on stderr when a machine has no
// sound card, although SDL reports the same failure in one message that the caller logs. While the
// device opens, stderr goes to /dev/null.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
} // namespace

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(AudioMixer& mixer, std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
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
        error = std::string("no sound device (") + SDL_GetError() + ")";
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
