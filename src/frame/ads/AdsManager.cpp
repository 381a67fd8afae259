#include "frame/ads/AdsManager.h"

namespace Orvane::Playkit {

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (action) action(false);
    return false;
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float /*delai*/, bool /*force*/) {
    if (action) action();
    return false;
}

}  // namespace Orvane::Playkit
