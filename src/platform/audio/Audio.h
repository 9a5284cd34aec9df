#pragma once

namespace platform {

class AudioMixer;

// The master switch and the mixer sounds go to. Without a mixer (headless, or no audio device)
// sources still play in game time, silently.
class Audio {
public:
    static void setMuted(bool muted);
    static bool muted();

    // Backend side: the mixer the device plays, or null.
    static void setMixer(AudioMixer* mixer);
    static AudioMixer* mixer();
};

} // namespace platform
