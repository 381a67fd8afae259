#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ads/Privacy.h"
#include "platform/sdk/AdNetwork.h"

namespace Orvane::Playkit {

/// Which of the frame's debug logs are written.
enum OVLogCategories : int { PKResourceLoad = 1, PKRequests = 2, MediationSdk = 4 };

/// The deployment's settings, read from "config/OVConfig.json" in the assets. The ad-unit ids, the
/// SDK key and the game id are settings, not secrets to print: no log line ever shows them.
struct OVConfig {
    static constexpr const char* kPath = "config/OVConfig";
    /// The frame's own version, shown on the settings screen.
    static constexpr const char* VERSION = "1.33.1";

    // Features the app offers at all.
    bool Vibration = true;
    bool SoundEffect = true;
    bool SoundMusic = true;
    // The A/B campaign.
    int ABVersion = 1;
    std::string ABForcedSample;  // group forced in development builds, "" for none
    std::vector<std::string> ABSamples;
    bool ABDebugLog = false;
    // Ads.
    bool BannerDisplayOnInit = true;
    float InterstitialInterval = 30.0f;  // seconds
    int activeLogs = 0;                  // OVLogCategories flags
    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidBanner;
    std::string SdkKey;
    std::string PrivacyPolicyUrl;
    // The one attribution SDK we drive.
    bool Attribution = true;
    std::string gameOvId;  // the game's id with the maker's backend
    // Optional: how the simulated ad network behaves ("AdNetwork", any of its fields) and the
    // consent dialog's partners ("Privacies": [{"label", "link", "display"}]).
    AdNetworkSettings AdNetwork;
    std::vector<Privacy> Privacies;

    /// The most entries "ABSamples" and "Privacies" may hold; later ones are left out (warned).
    static constexpr size_t kMaxSamples = 16;
    static constexpr size_t kMaxPrivacies = 64;

    /// Reads a configuration text; `fileName` names it in the error. On an error (bad JSON, a
    /// missing field, a field of the wrong type) `error` names the file and the field, and the
    /// values stay the defaults above. A value of the right type outside its range, and a list
    /// past its size limit, is named in one of `warnings` and replaced by its built-in value (the
    /// list cut down). Values never appear in the error or a warning.
    struct Loaded;
    static Loaded Parse(std::string_view text, std::string_view fileName);
    /// The configuration of the current engine's assets; on an error it is logged once and the
    /// defaults are used, so the app still starts.
    static OVConfig Load();

    bool HasLog(OVLogCategories category) const { return (activeLogs & category) != 0; }

    /// The device's unique identifier, as the platform reports it.
    static std::string deviceKey();
    /// Logs "[Playkit][CONFIG]" followed by `message` as a warning.
    static void LogWarning(std::string_view message);
};

struct OVConfig::Loaded {
    OVConfig config;
    std::string error;                  // empty on success
    std::vector<std::string> warnings;  // values out of range, replaced by the built-in ones
};

}  // namespace Orvane::Playkit
