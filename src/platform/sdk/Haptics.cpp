#include "platform/sdk/Haptics.h"

namespace {
// The device's haptics are one app-wide facility, so its switch is too.
bool active = true;
int pulses = 0;
int rumbles = 0;
Haptics::Rumble rumble;
}  // namespace

void Haptics::SetRumble(Rumble newRumble) { rumble = std::move(newRumble); }

void Haptics::LightImpact() {
    if (!active) return;
    ++pulses;
    if (rumble && rumble()) ++rumbles;
}

int Haptics::rumbleCount() { return rumbles; }

void Haptics::SetHapticsActive(bool on) { active = on; }

bool Haptics::hapticsActive() { return active; }

int Haptics::pulseCount() { return pulses; }
