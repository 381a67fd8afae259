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
    // A refusal of analytics covers attribution too: the event is dropped, never kept for later.
    if (ovManager() && !ovManager()->AnalyticsAllowed()) return;
    if (attribution_) attribution_->SendEvent(name);
}

}  // namespace Orvane::Playkit
