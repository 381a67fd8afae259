#pragma once

#include <functional>

/// Our stand-in for the device's haptics SDK: a light-impact pulse behind a global switch. Every
/// pulse is counted (tests see them) and, where the window offers a controller that rumbles,
/// felt through it.
class Haptics {
public:
    /// Gives one pulse to the device; true when something rumbled. Set by the window's input.
    using Rumble = std::function<bool()>;
    /// An empty one turns the rumble off (no controller, or headless).
    static void SetRumble(Rumble rumble);

    /// One light pulse; ignored while haptics are off. O(1).
    static void LightImpact();
    /// The global switch (on by default).
    static void SetHapticsActive(bool active);
    static bool hapticsActive();
    /// Pulses given since the program started (while on).
    static int pulseCount();
    /// Of those, the pulses a controller rumbled.
    static int rumbleCount();
};
