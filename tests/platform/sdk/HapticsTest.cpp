/*
 * Checks that haptic pulses are counted apart from the rumbles a controller really performed.
 */
#include <gtest/gtest.h>

#include "platform/sdk/Haptics.h"

namespace {

TEST(Haptics, APulseIsFeltWhereAControllerRumblesAndCountedEverywhere) {
    int rumbled = 0;
    // Returns false on the first call and true on the second, so two pulses give one rumble.
    Haptics::SetRumble([&] { return ++rumbled > 1; });  // the first controller pulse fails
    // The counters are static, so the test compares against their starting values.
    const int pulses = Haptics::pulseCount();
    const int rumbles = Haptics::rumbleCount();
    Haptics::LightImpact();
    Haptics::LightImpact();
    EXPECT_EQ(Haptics::pulseCount(), pulses + 2);
    EXPECT_EQ(Haptics::rumbleCount(), rumbles + 1);

    Haptics::SetHapticsActive(false);
    Haptics::LightImpact();
    EXPECT_EQ(rumbled, 2) << "the switch holds the controller still";
    EXPECT_EQ(Haptics::pulseCount(), pulses + 2);
    Haptics::SetHapticsActive(true);
    // The callback refers to a local variable, so it must be removed before the test returns.
    Haptics::SetRumble({});
    Haptics::LightImpact();
    EXPECT_EQ(Haptics::rumbleCount(), rumbles + 1);
}

}  // namespace
