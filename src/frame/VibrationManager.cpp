/*
 * Gives a light haptic tap when the app's configuration and the player's saved setting both allow
 * it and the key's waiting time is over.
 */
#include "frame/VibrationManager.h"

#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "platform/core/Time.h"
#include "platform/sdk/Haptics.h"

namespace Orvane::Playkit {

bool VibrationManager::LightImpact(float delta, std::string_view key) {
    const OVManager* frame = ovManager();
    if (!frame || !frame->ovConfig.Vibration || !frame->dataManager || !frame->dataManager->GetVibration()) {
        return false;
    }
    const double now = Time::timeAsDouble();
    auto it = nextAllowed_.find(key);
    if (it != nextAllowed_.end() && now < it->second) return false;
    // Only a tap that is given moves the time: one at 2.00 with delta 0.03 blocks its key until
    // 2.03.
    nextAllowed_.insert_or_assign(std::string(key), now + delta);
    Haptics::LightImpact();
    return true;
}

}  // namespace Orvane::Playkit
