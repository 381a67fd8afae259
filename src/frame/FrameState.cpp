/*
 * Builds a JSON snapshot of the frame by reading the locator and the managers it refers to. A
 * manager may be missing: its keys are then left out or given a neutral value, so a reader must
 * allow for both.
 */
#include "frame/FrameState.h"

#include "frame/ABTestingManager.h"
#include "frame/I18nManager.h"
#include "frame/NoInternetManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/SettingManager.h"
#include "frame/ads/AdsManager.h"
#include "frame/ads/GdprManager.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/Connectivity.h"
#include "platform/ui/Image.h"

namespace Orvane::Playkit {

nlohmann::ordered_json FrameState::Capture() {
    const OVManager* frame = OVManager::instance.get();
    // Without a locator the result is JSON null, not an empty object, which tells a missing frame
    // from one with few managers.
    if (!frame) return nullptr;
    nlohmann::ordered_json out;
    out["launches"] = frame->GetPlayerLaunchCount();
    // Without a data manager the language, sound and vibration keys are absent rather than set to
    // defaults.
    if (const OVDataManager* data = frame->dataManager.get()) {
        // The language the texts show in (an unknown stored one shows English).
        out["language"] = frame->i18nManager ? frame->i18nManager->GetLanguage() : data->GetLanguage();
        out["soundEffect"] = data->GetSoundEffect();
        out["soundMusic"] = data->GetSoundMusic();
        out["vibration"] = data->GetVibration();
    }
    // The stored group, not a draw: a snapshot must not change what it looks at.
    out["sample"] = Prefs::GetString(ABTestingManager::PLAYER_SAMPLE, "");
    out["online"] = Connectivity::IsReachable();
    // A missing manager reads as false, so this key and settingsOpen are present either way.
    out["noInternetOverlay"] = frame->noInternetManager && frame->noInternetManager->overlayShown();
    out["settingsOpen"] = frame->settingManager && frame->settingManager->gameObject().activeInHierarchy();
    if (const AdsManager* ads = frame->adsManager.get()) {
        // Rewarded is tested first and wins if both kinds report themselves visible.
        out["ad"] = ads->rewardedVisible() ? "rewarded" : ads->interstitialVisible() ? "interstitial" : "none";
        out["banner"] = !ads->bannerHidden();
        out["adOverlay"] = ads->iInterstitial && ads->iInterstitial->gameObject().activeSelf();
        out["consentPage"] = ads->gdprManager ? ads->gdprManager->shownStep() : 0;
    }
    return out;
}

}  // namespace Orvane::Playkit
