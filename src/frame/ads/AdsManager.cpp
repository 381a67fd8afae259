#include "frame/ads/AdsManager.h"

#include <spdlog/spdlog.h>

#include "frame/MmpManager.h"
#include "frame/OVManager.h"

namespace Orvane::Playkit {

void AdsManager::Awake() {
    BaseManager::Awake();
    if (ovManager() && ovManager()->mmpManager) ovManager()->mmpManager->Init();
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (action) action(false);
    return false;
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float /*delai*/, bool /*force*/) {
    if (action) action();
    return false;
}

void AdsManager::DisplayGDPR() {
    ++gdprRequests;
    spdlog::info("[Playkit] data privacy asked for; the consent dialog is not built yet");
}

void AdsManager::ShowMediationDebugger() {
    ++debuggerRequests;
    spdlog::info("[Playkit] the ad network's debug panel was asked for; there is no ad network yet");
}

}  // namespace Orvane::Playkit
