#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

// The game's one-shot sounds, played straight into the mixer so that several can ring at once.
// Each clip has a rule: its volume, how far its pitch varies, the shortest gap between two plays
// and how many may ring together, so thirty balls on the walls make a patter, not a roar. The
// gaps count on the unscaled clock, and the pitch comes from a generator of its own: sounds never
// change the game's random draws, with or without an audio device.
class SoundBoard : public platform::Component {
public:
    static platform::Ref<SoundBoard> Instance;

    struct Rule {
        float volume = 1.0f;
        float pitchSpread = 0.0f; // the pitch is drawn from 1 ± spread
        float minGap = 0.0f;      // seconds
        int maxVoices = 4;
    };
    // Scene data: a clip without a rule plays with the default one.
    std::map<std::string, Rule, std::less<>> rules;

    // Plays the synthesised clip `name` under its rule; false when the rule held it back.
    bool play(std::string_view name);
    // The same through the published board, when there is one.
    static void playIfAny(std::string_view name);
    // Plays counted since the board woke, for checks of the throttling.
    int timesPlayed(const std::string& name) const;

protected:
    void awake() override;

private:
    struct State {
        double lastAt = -1e9;
        int played = 0;
        std::vector<platform::AudioMixer::VoiceId> voices;
    };
    std::map<std::string, State, std::less<>> states_;
    platform::Random pitch_{0x50b0a4d};
};
