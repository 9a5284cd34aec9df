/*
 * Matches one music voice to the stored switch and the current mixer. Start, the toggle and a
 * mixer change all go through follow, which can be called repeatedly without starting a second
 * voice.
 */
#include "services/MusicLoop.h"

#include "platform/audio/Audio.h"
#include "platform/audio/ClipSynth.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "services/SettingSwitch.h"

using namespace platform;

bool MusicLoop::enabled() { return SettingSwitch::isOn(musicPrefs); }

void MusicLoop::toggleMusic() {
    SettingSwitch::store(musicPrefs, !enabled());
    follow();
}

void MusicLoop::start() { follow(); }

void MusicLoop::update() {
    if (Input::getKeyDown(toggleKey)) toggleMusic();
    // The mixer can come and go with the audio device.
    if (Audio::mixer() != mixer_) follow();
}

void MusicLoop::onDisable() {
    // A voice id means something only to the mixer that issued it. If that mixer has been
    // replaced, its pointer is compared but not used, and the id is just forgotten.
    if (voice_ != 0 && mixer_ != nullptr && Audio::mixer() == mixer_) mixer_->stop(voice_);
    voice_ = 0;
}

void MusicLoop::follow() {
    AudioMixer* mixer = Audio::mixer();
    const bool wanted = enabled() && mixer != nullptr;
    if (voice_ != 0 && (!wanted || mixer != mixer_)) {
        if (mixer_ != nullptr && mixer_ == mixer) mixer_->stop(voice_);
        voice_ = 0;
    }
    mixer_ = mixer;
    // A missing clip leaves voice_ at 0, so isPlaying stays false.
    if (wanted && voice_ == 0)
        if (auto clip = ClipSynth::get(musicS)) voice_ = mixer->play(clip, volume, 1.0f, true);
    SettingSwitch::show(musicImage, enabled(), onSprite, offSprite);
}

void MusicLoop::dumpGlobal(nlohmann::json& root) const { root["MusicLoop"] = {{"on", enabled()}, {"playing", isPlaying()}}; }
