/*
 * Connects the menus' buttons to their actions when each menu starts. Play, back, retry and next
 * go through AfterInterstitial, which hands the state change to the ads manager as a callback, or
 * runs it directly when there is no ads manager. The settings button opens its screen without an
 * ad.
 */
#include "frame/AMenu.h"

#include "frame/Game.h"
#include "frame/NoInternetManager.h"
#include "frame/OVManager.h"
#include "frame/SettingManager.h"
#include "frame/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Orvane {

namespace {

// Every button that leaves a state first offers an interstitial; the state changes once it
// closes, or at once when none is shown.
void AfterInterstitial(const OVBehaviour& menu, States next) {
    // Captures only the target state and looks GAME up when it runs, so it does not depend on the
    // menu still existing when the ad closes.
    const auto go = [next] {
        if (OVBehaviour::GAME) OVBehaviour::GAME->state(next);
    };
    Playkit::OVManager* frame = menu.ovManager();
    if (frame && frame->adsManager) {
        frame->adsManager->ShowInterstitial(go, -1.0f, false);
    } else {
        go();
    }
}

void OnPress(const Ref<Button>& button, std::function<void()> action) {
    // A button that is not assigned is skipped, so a menu can do without one.
    if (button) button->onClick.AddListener(std::move(action));
}

}  // namespace

void AMenu::Display() { gameObject().SetActive(true); }

void AMenu::Hide() { gameObject().SetActive(false); }

void MenuHome::Start() {
    OnPress(bPlay, [this] { AfterInterstitial(*this, States::Playing); });
    OnPress(bSetting, [this] {
        if (ovManager() && ovManager()->settingManager) ovManager()->settingManager->Show();
    });
}

void MenuHome::LateUpdate() {
    Playkit::OVManager* frame = ovManager();
    if (!frame || !frame->noInternetManager) return;
    // Without an ads manager no ad can cover the menu, so the check still runs.
    if (frame->adsManager && frame->adsManager->IsInterstitialOrRewardedVisible()) return;
    frame->noInternetManager->CheckInternet();
}

void MenuGame::Start() {
    OnPress(bBack, [this] { AfterInterstitial(*this, States::Home); });
}

void MenuLose::Start() {
    OnPress(bRetry, [this] { AfterInterstitial(*this, States::Home); });
}

void MenuWin::Start() {
    OnPress(bNext, [this] { AfterInterstitial(*this, States::Home); });
}

}  // namespace Orvane
