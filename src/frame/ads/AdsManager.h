#pragma once

#include <functional>

#include "frame/BaseManager.h"

namespace Orvane::Playkit {

/// The ad service. Stand-in: no ad is ever ready; at its creation it only starts the
/// attribution SDKs.
class AdsManager : public BaseManager {
public:
    /// Offers a rewarded video; `action` runs exactly once, with true only when the reward was
    /// granted; returns true when a video is being shown. Stand-in: no ad is ready, so
    /// `action(false)` runs at once and the answer is false.
    bool ShowRewarded(std::function<void(bool)> action);
    /// Shows an interstitial when one may be shown and returns true; otherwise returns false and
    /// runs `action` (when given) at once. Stand-in: none is ever shown.
    bool ShowInterstitial(std::function<void()> action = {}, float delai = -1.0f, bool force = false);
    /// A full-screen ad covers the app. Stand-in: never.
    bool IsInterstitialOrRewardedVisible() const { return false; }
    /// The data-privacy entry of the settings screen. Stand-in until the consent dialog exists:
    /// it only counts and logs the request.
    void DisplayGDPR();
    /// Opens the ad network's debug panel. Stand-in until the ad network exists: counts and logs.
    void ShowMediationDebugger();

    int gdprRequests = 0;
    int debuggerRequests = 0;

protected:
    void Awake() override;
};

}  // namespace Orvane::Playkit
