/*
 * Runs the game's ads over one AdNetwork, created when at least one ad unit key is configured. Its
 * initialization callback applies consent, then sets up each format that has a key, wiring the
 * events before the first load. An accepted show request stores the caller's action, pauses the
 * music and asks the network; the displayed, hidden and failed events then drive the visible
 * flags, the time scale, the next load and the action. Revenue events feed the analytics lists and
 * the small sums held until they reach a threshold. Update pumps the network and runs the
 * countdowns.
 */
#include "frame/ads/AdsManager.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "frame/MmpManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/SoundManager.h"
#include "frame/ads/GdprManager.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/RateManager.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Image.h"

namespace Orvane::Playkit {

namespace {

// The name of the mediation platform that revenue events name as their source.
constexpr const char* kAdPlatform = "Holdout Simulated Mediation";
// Mixed into the run's seed so that the network draws its own sequence.
constexpr uint64_t kNetworkSeedSalt = 0xad5eed;

void SetShown(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void AdsManager::Awake() {
    BaseManager::Awake();
    // Taken before the early returns below and given as a condition, so no display or close
    // handler has to take or release it.
    fullScreenHold_ = Time::HoldWhile([this] { return IsInterstitialOrRewardedVisible(); });
    SetShown(iBanner, false);
    ShowOverlay(false);
    if (!ovManager()) return;
    const OVConfig& config = ovManager()->ovConfig;
    DATA_PRIVACY_URL = config.PrivacyPolicyUrl;
    SDK_KEY = config.SdkKey;
    // One key is enough to go on, and formats without one skip their set-up. With all three empty,
    // _network stays null, which is why the loads, the debugger and Update test it.
    if (GetInterstitialKey().empty() && GetRewardedKey().empty() && GetBannerKey().empty()) {
        OVConfig::LogWarning("[Ads] not init");
        return;
    }
    if (ovManager()->mmpManager) ovManager()->mmpManager->Init();
    StartSdk();
}

void AdsManager::StartSdk() {
    const OVConfig& config = ovManager()->ovConfig;
    // The XOR keeps the network's draws repeatable for a given run seed, yet apart from those of a
    // generator started with the seed itself.
    const uint64_t seed = Engine::Current().config().seed ^ kNetworkSeedSalt;
    // The run's device conditions: the command line's fill rate over the deployment's, and
    // whether a person watches the ads.
    const DeviceConditions& device = Engine::Current().device();
    // A copy, so the device's fill rate can replace the configured one for this run without
    // changing the shared configuration. It has to be written before the settings are moved into
    // the network.
    AdNetworkSettings settings = config.AdNetwork;
    if (device.adFillRate) settings.fillRate = *device.adFillRate;
    _network = std::make_unique<AdNetwork>(std::move(settings), seed, [] { return Time::realtimeAsDouble(); });
    _network->SetViewerPresent(device.viewerPresent);
    _network->SetSdkKey(SDK_KEY);
    _network->SetUserId(OVConfig::deviceKey());
    _network->SetVerboseLogging(config.HasLog(MediationSdk));
    const Ref<AdsManager> self(this);
    _network->InitializeSdk([self](const SdkConfiguration& configuration) {
        if (self) self->OnSdkInitialized(configuration);
    });
}

// Consent is passed on before the set-ups because they load the first ads. The held revenue sums
// also come back first: the first paid impression then adds to what earlier runs left, instead of
// starting from nothing and overwriting the stored sums.
void AdsManager::OnSdkInitialized(const SdkConfiguration& configuration) {
    _sdkConfiguration = configuration;
    if (configuration.consentDialogState == ConsentDialogState::Applies) _hasDataPrivacy = true;
    ApplyConsent();
    if (const OVDataManager* data = ovManager()->dataManager.get()) _tooSmallRevenuesMV = data->GetMoravelRevenue();
    SetUpBanner();
    SetUpInterstitial();
    SetUpRewarded();
}

// Runs at initialization and again when the consent dialog ends, so a new choice reaches the
// network without a restart. It uses _network untested and may run only once StartSdk has created
// it. With no data manager, consent is passed as given.
void AdsManager::ApplyConsent() {
    const OVDataManager* data = ovManager() ? ovManager()->dataManager.get() : nullptr;
    _network->SetHasUserConsent(data ? data->GetGdprAds() : true);
    _network->SetIsAgeRestrictedUser(false);
}

// ---- Set-up ----

void AdsManager::SetUpBanner() {
    const std::string unit = GetBannerKey();
    if (unit.empty()) return;
    // Raised before the HideBanner call below, which refuses to act while the flag is off. A
    // raised flag also means that _network exists.
    _isEnableBanner = true;
    _network->CreateBanner(unit, "bottom-centre");
    _network->SetBannerPlacement(unit, BANNER_PLACEMENT);
    AdFormatEvents& events = _network->bannerEvents;
    const Ref<AdsManager> self(this);
    // The analytics manager is looked up at each event rather than captured, so a missing one just
    // skips the count.
    const auto analytics = [self]() -> AnalyticsManager* {
        return self && self->ovManager() ? self->ovManager()->analyticsManager.get() : nullptr;
    };
    events.onClicked = [analytics](const std::string&, const AdInfo&) {
        if (AnalyticsManager* a = analytics()) a->BannerClick();
    };
    events.onLoaded = [analytics](const std::string&, const AdInfo&) {
        if (AnalyticsManager* a = analytics()) a->BannerShow();
    };
    events.onRevenuePaid = [self](const std::string& u, const AdInfo& info) {
        if (self) self->OnRevenuePaid(&AnalyticsManager::ads_banner, u, info);
    };
    if (ovManager()->ovConfig.BannerDisplayOnInit) HideBanner(false);
}

void AdsManager::SetUpInterstitial() {
    if (GetInterstitialKey().empty()) return;
    _isEnableInterstitial = true;
    // The first interstitial waits out the interval too, counted from this set-up.
    _delayInterstitial = GetInterstitialDelay();
    AdFormatEvents& events = _network->interstitialEvents;
    const Ref<AdsManager> self(this);
    events.onLoadFailed = [self](const std::string&, const AdError&) {
        // Each failed load books one new try after RETRY_SECONDS, so a lack of ads leads to a
        // steady retry and not to a tight loop.
        if (self) self->Invoke([self] { self->LoadInterstitial(); }, RETRY_SECONDS);
    };
    events.onDisplayFailed = [self](const std::string&, const AdError&, const AdInfo&) {
        if (self) self->OnFullScreenDisplayFailed(false);
    };
    events.onDisplayed = [self](const std::string&, const AdInfo&) {
        if (self) self->OnFullScreenDisplayed(false);
    };
    events.onHidden = [self](const std::string&, const AdInfo&) {
        if (self) self->OnFullScreenHidden(false);
    };
    events.onClicked = [self](const std::string&, const AdInfo&) {
        if (self && self->ovManager()->analyticsManager) self->ovManager()->analyticsManager->InterstitialClick();
    };
    events.onRevenuePaid = [self](const std::string& unit, const AdInfo& info) {
        if (self) self->OnRevenuePaid(&AnalyticsManager::ads_interstitial, unit, info);
    };
    LoadInterstitial();
}

void AdsManager::SetUpRewarded() {
    if (GetRewardedKey().empty()) return;
    _isEnableRewarded = true;
    AdFormatEvents& events = _network->rewardedEvents;
    const Ref<AdsManager> self(this);
    // Only notes the reward; OnFullScreenHidden passes it to the caller. The reward event
    // therefore has to come before the hidden event, or the action is given false.
    events.onRewardReceived = [self](const std::string&, const AdInfo&) {
        if (self) self->_finishRewarded = true;
    };
    events.onHidden = [self](const std::string&, const AdInfo&) {
        if (self) self->OnFullScreenHidden(true);
    };
    events.onLoadFailed = [self](const std::string&, const AdError&) {
        if (self) self->Invoke([self] { self->LoadRewardedAd(); }, RETRY_SECONDS);
    };
    events.onDisplayFailed = [self](const std::string&, const AdError&, const AdInfo&) {
        if (self) self->OnFullScreenDisplayFailed(true);
    };
    events.onDisplayed = [self](const std::string&, const AdInfo&) {
        if (self) self->OnFullScreenDisplayed(true);
    };
    events.onClicked = [self](const std::string&, const AdInfo&) {
        if (self && self->ovManager()->analyticsManager) self->ovManager()->analyticsManager->RewardedClick();
    };
    events.onRevenuePaid = [self](const std::string& unit, const AdInfo& info) {
        if (self) self->OnRevenuePaid(&AnalyticsManager::ads_rewarded, unit, info);
    };
    LoadRewardedAd();
}

// The flags, the time scale, the next load and the music are dealt with before the caller's
// action, so the action finds the ad gone and may ask for another one itself.
void AdsManager::OnFullScreenHidden(bool rewarded) {
    (rewarded ? _rewardedVisible : _interstitialVisible) = false;
    if (!rewarded) _interstitialRequested = false;
    TimeScaleOn();
    if (rewarded) {
        LoadRewardedAd();
    } else {
        LoadInterstitial();
    }
    PauseMusic(false);
    if (rewarded) {
        // The exchange empties the slot before the call, so an action runs once and a new request
        // made inside it keeps its own action.
        if (auto action = std::exchange(aRewarded, {})) action(_finishRewarded);
        return;
    }
    ShowOverlay(false);
    if (auto action = std::exchange(aInterstitial, {})) action();
    // The interval counts from the close of the ad, after a forced ad as well. A rewarded video
    // has returned above and leaves this countdown alone.
    _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::OnFullScreenDisplayed(bool rewarded) {
    (rewarded ? _rewardedVisible : _interstitialVisible) = true;
    // Stores the scale that TimeScaleOn writes back at the close, so this event has to come before
    // the hidden one.
    TimeScaleOff();
    AnalyticsManager* analytics = ovManager()->analyticsManager.get();
    const OVDataManager* data = ovManager()->dataManager.get();
    if (rewarded) {
        if (analytics) analytics->RewardedShow();
        if (data) data->IncrementRewardedsNb();
    } else {
        if (analytics) analytics->InterstitialShow();
        if (data) data->IncrementInterstitialsNb();
    }
}

// The ad never came on screen: the next one loads, and the caller hears back now (a rewarded
// video with no reward), so that its button or pad does not wait forever and the music plays on.
void AdsManager::OnFullScreenDisplayFailed(bool rewarded) {
    spdlog::warn("[Ads] the {} could not be shown", rewarded ? "rewarded video" : "interstitial");
    // There is no visible flag or time scale to undo, since those change only once an ad is
    // displayed. The interstitial countdown is not restarted either, so a failed ad costs the game
    // no new wait.
    PauseMusic(false);
    if (rewarded) {
        LoadRewardedAd();
        if (auto action = std::exchange(aRewarded, {})) action(false);
    } else {
        _interstitialRequested = false;
        LoadInterstitial();
        ShowOverlay(false);
        if (auto action = std::exchange(aInterstitial, {})) action();
    }
}

void AdsManager::LoadInterstitial() {
    if (_network) _network->LoadInterstitial(GetInterstitialKey());
}

void AdsManager::LoadRewardedAd() {
    if (_network) _network->LoadRewardedAd(GetRewardedKey());
}

// ---- Requests ----

bool AdsManager::IsRewardBasedVideo() const {
    // The flag is tested first: it is raised only once the network exists, so a call before
    // initialization returns false without touching _network.
    return _isEnableRewarded && _network->IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (!action) {
        spdlog::error("[Ads] a rewarded video was asked for without an action; none is shown");
        return false;
    }
    // Checked before the action is kept: a request while a video plays must not take the place
    // of the playing video's caller, who would then never hear back.
    if (!IsRewardBasedVideo()) {
        // The caller hears of the refusal through the action, inside this call and before the
        // return.
        action(false);
        return false;
    }
    aRewarded = std::move(action);
    PauseMusic(true);
    // Cleared for each video; otherwise one closed early would report the reward of the video
    // before it.
    _finishRewarded = false;
    _network->ShowRewardedAd(GetRewardedKey());
    return true;
}

bool AdsManager::IsInterstitial(bool force) const {
    // The force argument lifts the countdown and nothing else. An open consent dialog, the quiet
    // time after it, the rate dialog or an ad that is not ready still refuse the request.
    const bool consentHolds = (gdprManager && gdprManager->shownStep() != 0) || _quietAfterConsent > 0.0f;
    return _isEnableInterstitial && (_delayInterstitial <= 0.0f || force) && !RateManager::IsShow() && !consentHolds &&
           _network->IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
    // One request at a time: a second one while the first waits for its delay or is on screen
    // would take its follow-up's place and ask the network for a second show.
    if (!IsInterstitial(force) || _interstitialRequested) {
        spdlog::info("[Ads] no interstitial now (countdown {:.1f} s, force {})", _delayInterstitial, force);
        // The follow-up runs on a refusal too, so the game goes on either way. The return value
        // tells whether an ad was requested, not whether the follow-up ran.
        if (action) action();
        return false;
    }
    _interstitialRequested = true;
    // The sign of the delay chooses the overlay: -1 asks for the ad at once without it, 0 raises
    // it and asks at once, and 0.5 raises it now and asks half a second later.
    ShowOverlay(delai >= 0.0f);
    PauseMusic(true);
    aInterstitial = std::move(action);
    const Ref<AdsManager> self(this);
    const auto show = [self] {
        if (self) self->_network->ShowInterstitial(self->GetInterstitialKey());
    };
    if (delai > 0.0f) {
        Invoke(show, delai);
    } else {
        show();
    }
    return true;
}

void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner) {
        OVConfig::LogWarning("[Ads] not init");
        return;
    }
    _bannerHide = hide;
    if (hide) {
        _network->HideBanner(GetBannerKey());
    } else {
        _network->ShowBanner(GetBannerKey());
    }
    SetShown(iBanner, !hide);
}

void AdsManager::DisplayGDPR() {
    ++gdprRequests;
    // Until the network has reported that the consent dialog applies, the request opens the
    // privacy page instead.
    if (!_hasDataPrivacy) {
        UrlOpener::Open(DATA_PRIVACY_URL);
        return;
    }
    if (!gdprManager) {
        spdlog::error("[Ads] the consent dialog is missing from the frame");
        return;
    }
    // Only a banner that was up is taken down and brought back. If the game had hidden it, this is
    // false and the callback leaves it hidden.
    const bool hiddenForDialog = _isEnableBanner && !_bannerHide;
    if (hiddenForDialog) HideBanner(true);
    const Ref<AdsManager> self(this);
    gdprManager->Show([self, hiddenForDialog] {
        if (!self) return;
        self->ApplyConsent();
        self->_quietAfterConsent = AFTER_CONSENT_SECONDS;
        if (hiddenForDialog) {
            self->HideBanner(true);
            self->HideBanner(false);
        }
    });
}

void AdsManager::ShowMediationDebugger() {
    ++debuggerRequests;
    if (_network) _network->ShowMediationDebugger();
}

// The freeze itself is the hold taken at Awake; the scale found (1, or a slowed 0.5) comes back at
// the close even if something wrote another while the ad was up.
void AdsManager::TimeScaleOff() { _onDisplayTimeScale = Time::playScale(); }

void AdsManager::TimeScaleOn() { Time::SetTimeScale(_onDisplayTimeScale); }

// ---- Revenue ----

AdData AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) const {
    AdData record;
    // The record narrows the revenue to float, while the threshold sums below add the network's
    // double.
    record.revenue = static_cast<float>(adInfo.revenue);
    record.country_code = _sdkConfiguration ? _sdkConfiguration->countryCode : "";
    record.network_name = adInfo.networkName;
    record.network_placement = adInfo.networkPlacement;
    record.placement = adInfo.placement;
    record.ad_unit_id = adUnitId;
    record.creative_id = adInfo.creativeIdentifier;
    return record;
}

// Holds back revenue too small to report, summed per format, network and country. If the threshold
// were 0.01, a first 0.004 would be held; a following 0.007 would make 0.011, which is sent as one
// event and its entry removed. The map is stored after every event, so a held sum lasts into the
// next run.
void AdsManager::OnAdRevenuePaidEventMoravel(const std::string& adUnitId, const AdInfo& adInfo) {
    const std::string key =
        adInfo.adFormat + adInfo.networkName + (_sdkConfiguration ? _sdkConfiguration->countryCode : "");
    double sum = adInfo.revenue;
    const auto held = _tooSmallRevenuesMV.find(key);
    if (held != _tooSmallRevenuesMV.end()) sum += held->second;
    if (sum >= REVENUE_THRESHOLD) {
        if (held != _tooSmallRevenuesMV.end()) _tooSmallRevenuesMV.erase(held);
        if (AnalyticsManager* analytics = ovManager()->analyticsManager.get()) {
            analytics->LogEvent(REVENUE_EVENT, {{"ad_platform", std::string(kAdPlatform)},
                                                {"ad_source", adInfo.networkName},
                                                {"ad_unit_name", adUnitId},
                                                {"ad_format", adInfo.adFormat},
                                                {"value", sum},
                                                {"currency", std::string("USD")}});
        }
    } else {
        _tooSmallRevenuesMV[key] = sum;
    }
    if (const OVDataManager* data = ovManager()->dataManager.get()) data->SetMoravelRevenue(_tooSmallRevenuesMV);
}

// An impression of another format than its event's, or with a revenue that is not a finite
// amount of zero or more, is a fault of the network: it is logged and never added anywhere.
void AdsManager::OnRevenuePaid(std::vector<nlohmann::ordered_json> AnalyticsManager::*list, const std::string& unit,
                               const AdInfo& adInfo) {
    // The list doubles as the event's format. Any list other than the banner and interstitial ones
    // counts as rewarded, so a further format would need its own case here.
    const char* expected = list == &AnalyticsManager::ads_banner ? AdNetwork::FormatName(AdNetwork::Format::Banner)
                           : list == &AnalyticsManager::ads_interstitial
                               ? AdNetwork::FormatName(AdNetwork::Format::Interstitial)
                               : AdNetwork::FormatName(AdNetwork::Format::Rewarded);
    // NaN < 0.0 is false, so the finite test is what stops a NaN. Once in a held sum it would stay
    // there, because NaN never passes the threshold comparison.
    if (adInfo.adFormat != expected || !std::isfinite(adInfo.revenue) || adInfo.revenue < 0.0) {
        spdlog::warn("[Ads] refused a revenue event: format \"{}\" on the {} events, revenue {}", adInfo.adFormat,
                     expected, adInfo.revenue);
        return;
    }
    if (AnalyticsManager* analytics = ovManager()->analyticsManager.get())
        analytics->AddAdRevenue(list, OnAdRevenuePaidEvent(unit, adInfo).ToJson());
    OnAdRevenuePaidEventMoravel(unit, adInfo);
}

// ---- Every frame ----

void AdsManager::Update() {
    if (_network) _network->Pump();
    if (iLoader) {
        GameObject& loader = iLoader->gameObject();
        // Scaling by the frame time keeps the spin independent of the frame rate: at 180 degrees a
        // second, a frame of 0.05 s turns it by 9.
        const float degrees = LOADER_DEGREES_PER_SECOND * Time::deltaTime();
        loader.SetLocalRotation(loader.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    // Unscaled time, so a game slowed to 0.5 does not double the wait. The value may end slightly
    // below zero, which IsInterstitial accepts as over.
    if (_delayInterstitial > 0.0f) _delayInterstitial -= Time::unscaledDeltaTime();
    if (_quietAfterConsent > 0.0f) _quietAfterConsent -= Time::unscaledDeltaTime();
}

// ---- Settings ----

float AdsManager::GetInterstitialDelay() const {
    // A negative override means there is none; 0 is a real override and removes the wait.
    if (delayInterstitialOverride >= 0.0f) return delayInterstitialOverride;
    return ovManager() ? ovManager()->ovConfig.InterstitialInterval : 0.0f;
}

// An empty key, also the answer without an OVManager, means the format is not offered: its set-up
// returns early and its flag stays down.
std::string AdsManager::GetInterstitialKey() const {
    return ovManager() ? ovManager()->ovConfig.AndroidInterstitial : "";
}

std::string AdsManager::GetRewardedKey() const { return ovManager() ? ovManager()->ovConfig.AndroidRewarded : ""; }

std::string AdsManager::GetBannerKey() const { return ovManager() ? ovManager()->ovConfig.AndroidBanner : ""; }

void AdsManager::ShowOverlay(bool shown) { SetShown(iInterstitial, shown); }

// Both show requests pause the music, and the hidden and failed handlers resume it, so every path
// that ends an ad has to come through here.
void AdsManager::PauseMusic(bool paused) {
    SoundManager* sound = ovManager() ? ovManager()->soundManager.get() : nullptr;
    if (!sound) return;
    if (paused) {
        sound->PauseMusic();
    } else {
        sound->UnPauseMusic();
    }
}

}  // namespace Orvane::Playkit
