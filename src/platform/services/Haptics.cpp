/*
 * Counts haptic pulses and plays them as a brief controller rumble through SDL. The switch and the
 * counter share one static state; pulse checks the switch, counts, logs and then tries the rumble,
 * so a pulse counts even when no controller is there to feel it.
 */
#include "services/Haptics.h"

#include <SDL.h>

#include "core/Log.h"

namespace platform {
namespace {
struct HapticsState {
    bool enabled = true;
    int pulses = 0;
};
HapticsState& state() {
    static HapticsState s;
    return s;
}

// A short rumble on the first game controller, when the window opened the controller subsystem.
void rumble(HapticStrength strength) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // A controller that is already open is looked up first, because each further open would
        // add to SDL's reference count.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad == nullptr) pad = SDL_GameControllerOpen(i); // kept open: SDL closes it at quit
        if (pad == nullptr) return;
        const Uint16 power = strength == HapticStrength::Light ? 0x3000 : strength == HapticStrength::Medium ? 0x7000 : 0xc000;
        // Both motors run at the same strength for 40 milliseconds.
        SDL_GameControllerRumble(pad, power, power, 40);
        return;
    }
}
} // namespace

void Haptics::setEnabled(bool enabled) { state().enabled = enabled; }
bool Haptics::enabled() { return state().enabled; }

void Haptics::pulse(HapticStrength strength) {
    if (!state().enabled) return;
    ++state().pulses;
    Log::debug("haptics: pulse ", static_cast<int>(strength));
    rumble(strength);
}

int Haptics::pulseCount() { return state().pulses; }
// Also switches haptics back on, as that is the default state.
void Haptics::reset() { state() = HapticsState{}; }

} // namespace platform
