#include "frame/ads/AdPlaceholderView.h"

#include <cmath>
#include <string>

#include "frame/I18nManager.h"
#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orvane::Playkit {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

AdNetwork* NetworkOf(const Ref<AdsManager>& ads) { return ads ? ads->network() : nullptr; }

// `key` in the player's language, with "{0}" replaced by `value`.
std::string Say(const char* key, const std::string& value = {}) {
    I18nManager* i18n = OVManager::instance ? OVManager::instance->i18nManager.get() : nullptr;
    std::string text = i18n ? i18n->GetString(key) : std::string(key);
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void AdPlaceholderView::Start() {
    const Ref<AdsManager> owner = ads;
    if (bClose)
        bClose->onClick.AddListener([owner] {
            if (AdNetwork* network = NetworkOf(owner)) network->Close();
        });
    if (bCard)
        bCard->onClick.AddListener([owner] {
            if (AdNetwork* network = NetworkOf(owner)) network->Click();
        });
    if (bBanner)
        bBanner->onClick.AddListener([owner] {
            if (AdNetwork* network = NetworkOf(owner)) network->ClickBanner();
        });
    if (bDebuggerClose)
        bDebuggerClose->onClick.AddListener([owner] {
            if (AdNetwork* network = NetworkOf(owner)) network->HideMediationDebugger();
        });
}

// After every Update, so that the game's own Esc (the settings) still sees the ad on screen and
// leaves the key to it.
void AdPlaceholderView::LateUpdate() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    AdNetwork* network = NetworkOf(ads);
    if (!network) return;
    if (network->showing() && network->CanClose()) {
        network->Close();
    } else if (network->debuggerShown()) {
        network->HideMediationDebugger();
    }
}

void AdPlaceholderView::Update() {
    const AdNetwork* network = NetworkOf(ads);
    const AdNetwork::Showing* showing = network ? network->showing() : nullptr;
    SetShown(card, showing != nullptr);
    if (showing) {
        const bool rewarded = showing->format == AdNetwork::Format::Rewarded;
        const int left = static_cast<int>(std::ceil(network->SecondsLeft()));
        if (tTitle)
            tTitle->text = Say(rewarded ? kRewardedTitle : kInterstitialTitle) + "\n" + showing->info.networkName;
        if (tCountdown) {
            tCountdown->text = left > 0 ? Say(rewarded ? kRewardIn : kEndsIn, std::to_string(left))
                                        : Say(rewarded ? kRewardGranted : kAdFinished);
        }
        SetShown(bClose ? Ref<GameObject>(&bClose->gameObject()) : Ref<GameObject>(), network->CanClose());
        if (tClose) tClose->text = Say(left > 0 ? (rewarded ? kCloseNoReward : kSkip) : kClose);
    }
    if (tBanner) {
        // Written again only when the network or the language changes: translating it every
        // frame cost more than the rest of the view.
        const std::string& name = network ? network->bannerAd().networkName : std::string();
        const uint64_t prefs = Prefs::Version();
        if (prefs != bannerPrefs_ || name != bannerName_) {
            bannerPrefs_ = prefs;
            bannerName_ = name;
            tBanner->text = name.empty() ? Say(kBannerLoading) : Say(kBanner, name);
        }
    }
    const bool debuggerShown = network && network->debuggerShown();
    SetShown(debugger, debuggerShown);
    if (debuggerShown && tDebugger) {
        std::string lines;
        for (const std::string& line : network->DebuggerLines()) lines += line + "\n";
        tDebugger->text = lines;
    }
}

}  // namespace Orvane::Playkit
