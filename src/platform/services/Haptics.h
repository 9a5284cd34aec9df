#pragma once

namespace platform {

enum class HapticStrength { Light, Medium, Heavy };

// Stand-in for a phone's haptics package: a global switch and a counted pulse, felt through a
// game controller's rumble where the window found one.
class Haptics {
public:
    static void setEnabled(bool enabled);
    static bool enabled();
    // Does nothing while switched off.
    static void pulse(HapticStrength strength);
    // Pulses given while switched on, since start-up (or the last reset).
    static int pulseCount();
    static void reset();
};

} // namespace platform
