#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

class Button;
class Text;

namespace Orvane::Playkit {

class AdsManager;

/// What the simulated ad network draws: the full-screen "ad" card with its countdown and its
/// skip or close button, the banner's text, and the mediation debugger's panel. Follows the
/// network every frame; the buttons act on the network as a player's presses would, and Esc does
/// what a press on the shown close button would.
class AdPlaceholderView : public Behaviour {
public:
    // What it writes, as keys of the language tables; "{0}" stands for a number of seconds or
    // for the network's name.
    static constexpr const char* kInterstitialTitle = "AD - INTERSTITIAL";
    static constexpr const char* kRewardedTitle = "AD - REWARDED VIDEO";
    static constexpr const char* kEndsIn = "Ends in {0} s";
    static constexpr const char* kRewardIn = "Reward in {0} s";
    static constexpr const char* kAdFinished = "Ad finished";
    static constexpr const char* kRewardGranted = "Reward granted";
    static constexpr const char* kSkip = "Skip";
    static constexpr const char* kCloseNoReward = "Close (no reward)";
    static constexpr const char* kClose = "Close";
    static constexpr const char* kBannerLoading = "AD - banner loading";
    static constexpr const char* kBanner = "AD - {0} - your banner here";
    static constexpr const char* kTexts[] = {
        kInterstitialTitle, kRewardedTitle, kEndsIn,        kRewardIn, kAdFinished, kRewardGranted, kSkip,
        kCloseNoReward,     kClose,         kBannerLoading, kBanner};

    // Scene references.
    Ref<AdsManager> ads;
    Ref<GameObject> card;
    Ref<Text> tTitle;      // "AD", the format and the network
    Ref<Text> tCountdown;  // seconds left, or what pressing close gives
    Ref<Button> bClose;    // skip or close
    Ref<Text> tClose;
    Ref<Button> bCard;  // a press on the ad itself
    Ref<Text> tBanner;
    Ref<Button> bBanner;
    Ref<GameObject> debugger;
    Ref<Text> tDebugger;
    Ref<Button> bDebuggerClose;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // What one of its texts was last written from. The texts change a few times a minute, yet
    // the view runs every frame: it writes a text again only when its key, its value or the
    // language (kept in the store, whose stamp moves with it) changed.
    struct Written {
        const char* key = nullptr;
        std::string value;
        uint64_t prefs = 0;  // 0: never written

        // True, and remembers them, when the text must be written again from these.
        bool Outdated(const char* key, const std::string& value);
    };
    Written title_, countdown_, close_, banner_;
};

}  // namespace Orvane::Playkit
