#pragma once

/// Our stand-in for the device's haptics SDK: a light-impact pulse behind a global switch. Pulses
/// are only counted, so that tests can see them.
class Haptics {
public:
    /// One light pulse; ignored while haptics are off. O(1).
    static void LightImpact();
    /// The global switch (on by default).
    static void SetHapticsActive(bool active);
    static bool hapticsActive();
    /// Pulses given since the program started (while on).
    static int pulseCount();
};
