/*
 * Starts attribution once if the settings ask for it, and fires the event either way, so those
 * waiting on it go on. Without attribution, events are dropped.
 */
#include "frame/MmpManager.h"

#include "frame/OVManager.h"
#include "platform/Engine.h"

namespace Orvane::Playkit {

void MmpManager::Init() {
    if (initialised_) return;
    initialised_ = true;
    if (ovManager() && ovManager()->ovConfig.Attribution) {
        attribution_ = std::make_unique<Attribution>(Engine::Current().config().dataDir);
        attribution_->Init();
    }
    OnMmpsInit.Invoke();
}

void MmpManager::SendEvent(std::string_view name) {
    if (attribution_) attribution_->SendEvent(name);
}

}  // namespace Orvane::Playkit
