/*
 * Mirrors the simulated ad network on screen by asking it for its state every frame rather than
 * being told of changes. Presses go straight to the network, and the next Update shows their
 * effect. The network is looked up through the AdsManager at each use, so the view may start
 * before it exists. Four Written records keep unchanged texts from being translated and set again.
 */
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
    // Update calls this every frame, so SetActive is reached only on a real change.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

AdNetwork* NetworkOf(const Ref<AdsManager>& ads) { return ads ? ads->network() : nullptr; }

// `key` in the player's language, with "{0}" replaced by `value`.
std::string Say(const char* key, const std::string& value = {}) {
    // With no language service the key itself is the text. Only the first "{0}" is replaced, and a
    // text without one comes back unchanged.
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
    // An ad that may not be closed yet does not swallow the key: an open debugger is then closed
    // instead.
    if (network->showing() && network->CanClose()) {
        network->Close();
    } else if (network->debuggerShown()) {
        network->HideMediationDebugger();
    }
}

bool AdPlaceholderView::Written::Outdated(const char* newKey, const std::string& newValue) {
    // The stamp moves with the whole store, so a change other than the language also causes a
    // rewrite, which costs little and leaves the same text.
    const uint64_t stamp = Prefs::Version();
    // Keys are the view's own constants: the same key is the same pointer.
    if (stamp == prefs && newKey == key && newValue == value) return false;
    key = newKey;
    value = newValue;
    prefs = stamp;
    return true;
}

void AdPlaceholderView::Update() {
    const AdNetwork* network = NetworkOf(ads);
    const AdNetwork::Showing* showing = network ? network->showing() : nullptr;
    SetShown(card, showing != nullptr);
    if (showing) {
        const bool rewarded = showing->format == AdNetwork::Format::Rewarded;
        // Rounded up, so 4.2 seconds read as 5 and the count reaches 0 only when the time is over.
        const int left = static_cast<int>(std::ceil(network->SecondsLeft()));
        const char* title = rewarded ? kRewardedTitle : kInterstitialTitle;
        // The text reference is tested first because Outdated records the values as written.
        if (tTitle && title_.Outdated(title, showing->info.networkName))
            tTitle->text = Say(title) + "\n" + showing->info.networkName;
        // A rewarded ad with 5 seconds left gives "Reward in {0} s" with "5"; at 0 it gives
        // "Reward granted" with an empty value.
        const char* countdown = left > 0 ? (rewarded ? kRewardIn : kEndsIn) : (rewarded ? kRewardGranted : kAdFinished);
        const std::string seconds = left > 0 ? std::to_string(left) : std::string();
        if (tCountdown && countdown_.Outdated(countdown, seconds)) tCountdown->text = Say(countdown, seconds);
        SetShown(bClose ? Ref<GameObject>(&bClose->gameObject()) : Ref<GameObject>(), network->CanClose());
        const char* close = left > 0 ? (rewarded ? kCloseNoReward : kSkip) : kClose;
        if (tClose && close_.Outdated(close, {})) tClose->text = Say(close);
    }
    if (tBanner) {
        // The conditional yields a temporary string, which this reference keeps alive to the end
        // of the block, with or without a network.
        const std::string& name = network ? network->bannerAd().networkName : std::string();
        const char* banner = name.empty() ? kBannerLoading : kBanner;
        if (banner_.Outdated(banner, name)) tBanner->text = Say(banner, name);
    }
    const bool debuggerShown = network && network->debuggerShown();
    SetShown(debugger, debuggerShown);
    // The lines are gathered afresh each frame, but only while the panel is up.
    if (debuggerShown && tDebugger) {
        std::string lines;
        for (const std::string& line : network->DebuggerLines()) lines += line + "\n";
        tDebugger->text = lines;
    }
}

}  // namespace Orvane::Playkit
