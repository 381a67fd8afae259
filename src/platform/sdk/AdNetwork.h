#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

/// How the simulated network behaves; a deployment setting. Times are seconds of real time.
struct AdNetworkSettings {
    double initSeconds = 1.0;  // until the configuration report
    std::string countryCode = "FR";
    bool consentApplies = true;  // the user lives under consent rules
    double fillRate = 0.8;       // share of loads that find an ad, 0 to 1
    double loadSecondsMin = 0.5;
    double loadSecondsMax = 3.0;
    double displayFailRate = 0.02;
    double interstitialSeconds = 6.0;
    double interstitialSkipSeconds = 3.0;  // an interstitial may be skipped after this
    double rewardedSeconds = 15.0;
    double bannerRefreshSeconds = 30.0;
    double clickRate = 0.03;  // share of full-screen ads clicked while on screen
    // Revenue of one impression in US dollars: log-normal, median * e^(spread * N(0, 1)), so most
    // values are small and a few are large.
    double interstitialRevenueMedian = 0.0002;
    double rewardedRevenueMedian = 0.0005;
    double bannerRevenueMedian = 0.00002;
    double revenueSpread = 1.2;
};

/// What an impression carries.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED" or "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;  // US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

/// The state of the consent rules for this user, as the network reports it.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

/// The network's report at the end of its start.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

/// The events of one ad format. Each is delivered from `Pump`, on the caller's thread.
struct AdFormatEvents {
    std::function<void(const std::string& unit, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const AdError&)> onLoadFailed;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& unit, const AdInfo&)> onHidden;
    std::function<void(const std::string& unit, const AdInfo&)> onClicked;
    std::function<void(const std::string& unit, const AdInfo&)> onRevenuePaid;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardReceived;  // rewarded only
};

/// Our simulated ad-mediation network: the operations and events of a mediation SDK, with fill,
/// latency, failures and revenues drawn from `AdNetworkSettings` by its own seeded generator, so
/// that the game's random sequence is untouched and a seeded run repeats. Nothing happens on its
/// own: events fall due on the clock given at construction and are delivered by `Pump`, which the
/// owner calls once a frame on the main thread.
class AdNetwork {
public:
    enum class Format { Interstitial, Rewarded, Banner };
    enum class SlotState { Idle, Loading, Ready };

    /// The full-screen ad on screen.
    struct Showing {
        Format format = Format::Interstitial;
        AdInfo info;
        double startedAt = 0.0;
        double length = 0.0;
        bool rewarded = false;  // the reward event went out
    };

    /// `clock` reads real time in seconds; it must outlive the network.
    AdNetwork(AdNetworkSettings settings, uint64_t seed, std::function<double()> clock);

    /// Whether someone watches the ads: then a full-screen ad stays until its close button is
    /// pressed; otherwise (headless, autopilot, tests) it closes itself at its end.
    void SetViewerPresent(bool present) { viewerPresent_ = present; }

    // Start-up.
    void SetSdkKey(std::string_view key) { sdkKey_ = key; }
    void SetUserId(std::string_view id) { userId_ = id; }
    void SetVerboseLogging(bool verbose) { verbose_ = verbose; }
    /// Reports the configuration `initSeconds` later; a network without a key reports failure.
    void InitializeSdk(std::function<void(const SdkConfiguration&)> onInitialized);
    const SdkConfiguration& GetSdkConfiguration() const { return configuration_; }
    bool initialized() const { return configuration_.isSuccessfullyInitialized; }

    // Consent.
    void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
    std::optional<bool> hasUserConsent() const { return hasUserConsent_; }
    std::optional<bool> isAgeRestrictedUser() const { return ageRestricted_; }

    // Formats.
    AdFormatEvents interstitialEvents;
    AdFormatEvents rewardedEvents;
    AdFormatEvents bannerEvents;

    void CreateBanner(std::string_view unit, std::string_view position);
    void SetBannerPlacement(std::string_view unit, std::string_view placement);
    void ShowBanner(std::string_view unit);
    void HideBanner(std::string_view unit);
    bool bannerShown() const { return bannerShown_; }
    /// The banner's current ad, empty until one loaded.
    const AdInfo& bannerAd() const { return bannerAd_; }
    /// A press on the banner (the window).
    void ClickBanner();

    void LoadInterstitial(std::string_view unit) { Load(Format::Interstitial, unit); }
    bool IsInterstitialReady(std::string_view unit) const { return IsReady(Format::Interstitial, unit); }
    void ShowInterstitial(std::string_view unit) { Show(Format::Interstitial, unit); }
    void LoadRewardedAd(std::string_view unit) { Load(Format::Rewarded, unit); }
    bool IsRewardedAdReady(std::string_view unit) const { return IsReady(Format::Rewarded, unit); }
    void ShowRewardedAd(std::string_view unit) { Show(Format::Rewarded, unit); }

    /// The full-screen ad on screen, or nullptr.
    const Showing* showing() const { return showing_ ? &*showing_ : nullptr; }
    /// Seconds left of the ad on screen (0 when none).
    double SecondsLeft() const;
    /// The ad on screen may be closed now: a rewarded video at any time (before its end it pays
    /// nothing), an interstitial once its skip time passed.
    bool CanClose() const;
    /// The close or skip button: the ad goes away when `CanClose`.
    void Close();
    /// A press on the ad on screen.
    void Click();

    void ShowMediationDebugger() { debuggerShown_ = true; }
    void HideMediationDebugger() { debuggerShown_ = false; }
    bool debuggerShown() const { return debuggerShown_; }
    /// The debugger's lines: start-up, consent, and each format's unit and state. Never the key.
    std::vector<std::string> DebuggerLines() const;

    /// Delivers every event due now, in the order they fell due.
    void Pump();

    const AdNetworkSettings& settings() const { return settings_; }
    SlotState state(Format format) const { return SlotOf(format).state; }
    static const char* FormatName(Format format);

private:
    struct Slot {
        std::string unit;
        SlotState state = SlotState::Idle;
        AdInfo ad;
    };
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fire;
    };

    void After(double seconds, std::function<void()> fire);
    void Load(Format format, std::string_view unit);
    bool IsReady(Format format, std::string_view unit) const;
    void Show(Format format, std::string_view unit);
    void Hide();
    void BannerCycle();
    AdInfo DrawAd(Format format, const std::string& unit);
    double Uniform(double min, double max);
    bool Chance(double probability);
    Slot& SlotOf(Format format);
    const Slot& SlotOf(Format format) const;
    const AdFormatEvents& EventsOf(Format format) const;

    AdNetworkSettings settings_;
    std::mt19937_64 random_;
    std::function<double()> clock_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;

    std::string sdkKey_;
    std::string userId_;
    bool verbose_ = false;
    bool viewerPresent_ = false;
    bool initializing_ = false;
    SdkConfiguration configuration_;
    std::optional<bool> hasUserConsent_;
    std::optional<bool> ageRestricted_;

    Slot interstitial_;
    Slot rewarded_;
    std::string bannerUnit_;
    std::string bannerPlacement_;
    bool bannerShown_ = false;
    bool bannerCycling_ = false;
    AdInfo bannerAd_;

    std::optional<Showing> showing_;
    uint64_t showingId_ = 0;  // tells a closed ad's scheduled events from the current one's
    bool debuggerShown_ = false;
};
