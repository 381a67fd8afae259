#include "frame/ads/AdsManager.h"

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

}  // namespace Orvane::Playkit
