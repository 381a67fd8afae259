#include "platform/sdk/Haptics.h"

namespace {
// The device's haptics are one app-wide facility, so its switch is too.
bool active = true;
int pulses = 0;
}  // namespace

void Haptics::LightImpact() {
    if (active) ++pulses;
}

void Haptics::SetHapticsActive(bool on) { active = on; }

bool Haptics::hapticsActive() { return active; }

int Haptics::pulseCount() { return pulses; }
