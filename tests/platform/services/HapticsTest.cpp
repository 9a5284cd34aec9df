/*
 * Haptic pulses feed one static counter that must stand still while haptics are switched off;
 * reset() brackets the test because the count outlives it.
 */
#include <gtest/gtest.h>

#include "platform/services/Haptics.h"

using namespace platform;

TEST(HapticsTest, PulsesAreCountedOnlyWhileSwitchedOn) {
    Haptics::reset();
    Haptics::pulse(HapticStrength::Medium);
    Haptics::setEnabled(false);
    Haptics::pulse(HapticStrength::Medium);
    EXPECT_EQ(Haptics::pulseCount(), 1);
    Haptics::setEnabled(true);
    Haptics::pulse(HapticStrength::Heavy);
    EXPECT_EQ(Haptics::pulseCount(), 2);
    Haptics::reset();
}
