#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "frame/AnalyticsManager.h"
#include "frame/BaseManager.h"
#include "platform/core/PauseHold.h"
#include "platform/sdk/AdNetwork.h"

class Image;

namespace Orvane::Playkit {

class GdprManager;

/// The frame's gateway to advertising over the ad network: interstitials held back by a real-time
/// countdown, rewarded videos on request, the bottom banner, the revenue of every paid impression
/// (a session record and, summed until worth it, an analytics event) and the data-privacy entry.
/// While a full-screen ad is on screen the game is frozen and the music paused.
class AdsManager : public BaseManager {
public:
    /// The privacy-policy page and the network key: deployment settings, read at creation.
    inline static std::string DATA_PRIVACY_URL;
    inline static std::string SDK_KEY;
    static constexpr const char* BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";
    /// Held revenues are reported once their sum reaches this (US dollars).
    static constexpr double REVENUE_THRESHOLD = 0.0001;
    static constexpr const char* REVENUE_EVENT = "custom_ad_impression_MV";
    /// Seconds of game time before a failed load is tried again.
    static constexpr float RETRY_SECONDS = 2.0f;
    /// Real seconds after the consent dialog closes during which no interstitial shows, forced
    /// or not: the player's answer is not met by an ad.
    static constexpr float AFTER_CONSENT_SECONDS = 5.0f;
    /// The loader's turn, degrees per second of game time.
    static constexpr float LOADER_DEGREES_PER_SECOND = -270.0f;

    // Scene references.
    Ref<Image> iInterstitial;  // the overlay while an interstitial waits to open
    Ref<Image> iLoader;        // spins on the overlay
    Ref<Image> iBanner;        // the banner's backdrop
    Ref<GdprManager> gdprManager;

    bool rewardedVisible() const { return _rewardedVisible; }
    bool interstitialVisible() const { return _interstitialVisible; }
    /// The caller's actions of the last requests; each runs once, when its ad closes.
    std::function<void(bool)> aRewarded;
    std::function<void()> aInterstitial;

    /// When >= 0, replaces the configured interval between interstitials (seconds).
    float delayInterstitialOverride = -1.0f;
    /// Real seconds until an interstitial may show without force.
    float delayInterstitial() const { return _delayInterstitial; }

    /// Requests a rewarded video. True when it is being shown: `action` then runs once after it
    /// closes, with true only when it was watched to the end. False when none is ready:
    /// `action(false)` runs at once.
    bool ShowRewarded(std::function<void(bool)> action);
    /// A rewarded video is ready.
    bool IsRewardBasedVideo() const;
    /// Requests an interstitial. True when it will show: `action` runs after it closes; `delai`
    /// >= 0 shows the overlay first, > 0 opens the ad that many game seconds later. False when
    /// none may show now: `action` runs at once.
    bool ShowInterstitial(std::function<void()> action = {}, float delai = -1.0f, bool force = false);
    /// An interstitial may show now: set up, countdown over (or `force`), no rate pop-up or
    /// consent dialog on screen (nor the dialog just closed), and one ready.
    bool IsInterstitial(bool force = false) const;
    void HideBanner(bool hide);
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
    /// The settings screen's data-privacy entry: the consent dialog where consent rules apply,
    /// the privacy page in the browser elsewhere.
    void DisplayGDPR();
    /// The settings screen's hidden entry: the ad network's debug panel.
    void ShowMediationDebugger();
    /// Store the time scale found / restore it; the game stands still while the ad is on screen.
    void TimeScaleOff();
    void TimeScaleOn();

    /// The session's record of a paid impression.
    AdData OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) const;
    /// Holds a small revenue under its format, network and country, and reports the sum once it
    /// reaches the threshold; the held sums go to the store after every event.
    void OnAdRevenuePaidEventMoravel(const std::string& adUnitId, const AdInfo& adInfo);

    float GetInterstitialDelay() const;
    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;
    void LoadInterstitial();
    void LoadRewardedAd();

    /// The ad network, or nullptr while no ad unit is configured.
    AdNetwork* network() const { return _network.get(); }
    const std::optional<SdkConfiguration>& sdkConfiguration() const { return _sdkConfiguration; }
    const std::map<std::string, double>& heldRevenues() const { return _tooSmallRevenuesMV; }
    bool bannerHidden() const { return _bannerHide; }
    bool hasDataPrivacy() const { return _hasDataPrivacy; }

    int gdprRequests = 0;
    int debuggerRequests = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void StartSdk();
    void OnSdkInitialized(const SdkConfiguration& configuration);
    void ApplyConsent();
    void SetUpBanner();
    void SetUpInterstitial();
    void SetUpRewarded();
    void OnFullScreenDisplayed(bool rewarded);
    void OnFullScreenDisplayFailed(bool rewarded);
    /// A full-screen ad closed: the game runs and the music plays again, the next ad of its format
    /// loads, and the caller hears the outcome.
    void OnFullScreenHidden(bool rewarded);
    void OnRevenuePaid(std::vector<nlohmann::ordered_json> AnalyticsManager::*list, const std::string& unit,
                       const AdInfo& adInfo);
    void ShowOverlay(bool shown);
    void PauseMusic(bool paused);

    PauseHold fullScreenHold_;
    std::unique_ptr<AdNetwork> _network;
    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    bool _interstitialRequested = false;  // from an accepted request until its ad closes or fails
    bool _finishRewarded = false;
    float _delayInterstitial = 0.0f;
    float _quietAfterConsent = 0.0f;  // real seconds left of AFTER_CONSENT_SECONDS
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _bannerHide = true;
    bool _hasDataPrivacy = false;
    std::optional<SdkConfiguration> _sdkConfiguration;
    float _onDisplayTimeScale = 0.0f;
    std::map<std::string, double> _tooSmallRevenuesMV;
};

}  // namespace Orvane::Playkit
