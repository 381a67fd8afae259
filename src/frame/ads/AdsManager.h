#pragma once

#include <functional>

#include "platform/core/Behaviour.h"

namespace Orvane::Playkit {

/// The ad service. Stand-in: no ad is ever ready.
class AdsManager : public Behaviour {
public:
    /// Offers a rewarded video; `action` runs exactly once, with true only when the reward was
    /// granted; returns true when a video is being shown. Stand-in: no ad is ready, so
    /// `action(false)` runs at once and the answer is false.
    bool ShowRewarded(std::function<void(bool)> action);
    /// Shows an interstitial when one may be shown and returns true; otherwise returns false and
    /// runs `action` (when given) at once. Stand-in: none is ever shown.
    bool ShowInterstitial(std::function<void()> action = {}, float delai = -1.0f, bool force = false);
};

}  // namespace Orvane::Playkit
