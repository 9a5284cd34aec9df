#pragma once

namespace platform {
class IAudioSource;
}

// How the play field plays its hit and reward sounds.
class PlayfieldSound {
public:
    // Plays the sound at a random pitch from 0.8 to 1.3, unless it is already playing.
    static void randomPitchPlay(platform::IAudioSource& source);
};
