#include "frame/ads/AdPlaceholderView.h"

#include <cmath>
#include <string>

#include "frame/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orvane::Playkit {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

AdNetwork* NetworkOf(const Ref<AdsManager>& ads) { return ads ? ads->network() : nullptr; }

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
            tTitle->text =
                std::string(rewarded ? "AD - REWARDED VIDEO" : "AD - INTERSTITIAL") + "\n" + showing->info.networkName;
        if (tCountdown) {
            tCountdown->text = left > 0 ? (rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s"
                                        : (rewarded ? "Reward granted" : "Ad finished");
        }
        SetShown(bClose ? Ref<GameObject>(&bClose->gameObject()) : Ref<GameObject>(), network->CanClose());
        if (tClose) tClose->text = left > 0 ? (rewarded ? "Close (no reward)" : "Skip") : "Close";
    }
    if (tBanner) {
        const std::string& name = network ? network->bannerAd().networkName : std::string();
        tBanner->text = name.empty() ? "AD - banner loading" : "AD - " + name + " - your banner here";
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
