/*
 * Leaves a source that is still sounding alone, so rapid hits neither restart nor repitch it.
 */
#include "playfield/PlayfieldSound.h"

#include "platform/audio/IAudioSource.h"
#include "platform/core/Random.h"

void PlayfieldSound::randomPitchPlay(platform::IAudioSource& source) {
    if (source.isPlaying()) return;
    source.setPitch(platform::Random::range(0.8f, 1.3f));
    source.play();
}
