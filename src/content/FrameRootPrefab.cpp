/*
 * Assembles the object that carries the app's services. It first sets the version and registers
 * the synthesised sounds, then adds the service components in a fixed order, and then has the
 * settings, overlay and ad screens built under the same root. When a start screen is asked for, a
 * small extra behaviour opens it once the services it needs can be reached through the frame's
 * shared instance.
 */
#include "content/FrameRootPrefab.h"

#include "content/AdScreensPrefab.h"
#include "content/FrameScreensPrefab.h"
#include "content/GameVersion.h"
#include "content/SoundSynth.h"
#include "frame/ABTestingManager.h"
#include "frame/AnalyticsManager.h"
#include "frame/CrossPromo.h"
#include "frame/I18nManager.h"
#include "frame/I18nResourcesManager.h"
#include "frame/MmpManager.h"
#include "frame/NoInternetManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/PushNotificationManager.h"
#include "frame/RequestManager.h"
#include "frame/SettingManager.h"
#include "frame/SoundManager.h"
#include "frame/SoundResourcesManager.h"
#include "frame/VibrationManager.h"
#include "frame/ads/AdsManager.h"
#include "frame/ads/GdprManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/DeviceInfo.h"

using namespace Orvane::Playkit;

namespace {

// The frame's sound service finds clips by name: the synthesised sounds are given the names of
// files under its two folders.
void RegisterSounds() {
    // Position matters: name i is given to effect i of `SoundSynth`, so index 6 registers that
    // effect as "Weapon0" in the effects folder. Insert or move a name only together with its
    // sound, and keep the number of names equal to `kEffectCount`.
    static constexpr const char* kEffectNames[SoundSynth::kEffectCount] = {
        "Shot0",   "Shot1",   "Shot2",   "Shot3", "Shot4",   "Shot5",   "Weapon0", "Weapon1", "Weapon2", "Weapon3",
        "Weapon4", "Weapon5", "Rescued", "Hired", "Confirm", "GemPaid", "PadDone", "Pickup",  "Panel"};
    const std::string effects = std::string(SoundResourcesManager::kEffectsPath) + "/";
    for (int i = 0; i < SoundSynth::kEffectCount; ++i) {
        Resources::AddClip(effects + kEffectNames[i], SoundSynth::Effects()[static_cast<size_t>(i)]);
    }
    const std::string musics = std::string(SoundResourcesManager::kMusicsPath) + "/";
    Resources::AddClip(musics + FrameRootPrefab::kGameMusic, SoundSynth::Music());
    Resources::AddClip(musics + FrameRootPrefab::kMenuMusic, SoundSynth::MenuMusic());
}

// Opens the asked-for screen once the frame is up.
class StartScreen : public Behaviour {
public:
    // Assigned just after the component is added, so it is first read in `Start`.
    std::string screen;

protected:
    void Start() override {
        OVManager* frame = OVManager::instance.get();
        if (screen == "settings" && frame && frame->settingManager) frame->settingManager->Show();
    }
    void Update() override {
        OVManager* frame = OVManager::instance.get();
        if (screen == "no-internet" && frame && frame->noInternetManager) frame->noInternetManager->CheckInternet();
        AdsManager* ads = frame ? frame->adsManager.get() : nullptr;
        // Nothing is tried until the ad service has its SDK configuration. After that it tries
        // every frame until `OpenAdScreen` returns true, and `shown_` then stops further attempts.
        // For "settings" or "no-internet" the first try returns true without opening anything.
        if (!shown_ && ads && ads->sdkConfiguration()) shown_ = OpenAdScreen(*ads);
    }

private:
    // True once the asked-for screen is open.
    bool OpenAdScreen(AdsManager& ads) const {
        // A false result, from the readiness check or from the show call, means another try in the
        // next frame.
        if (screen == "interstitial") return ads.IsInterstitial(true) && ads.ShowInterstitial({}, -1.0f, true);
        if (screen == "rewarded") return ads.ShowRewarded([](bool) {});
        if (screen == "ad-debugger") {
            ads.ShowMediationDebugger();
        } else if (screen.starts_with("consent-") && ads.gdprManager) {
            ads.DisplayGDPR();
            // The pages open in sequence: "consent-2" shows the dialog and then step 2, while
            // "consent-3" goes through step 2 to step 3.
            if (screen != "consent-1") ads.gdprManager->ShowStep2();
            if (screen == "consent-3") ads.gdprManager->ShowStep3();
        }
        return true;
    }

    bool shown_ = false;
};

}  // namespace

GameObject* FrameRootPrefab::Build(Scene& scene, const std::string& startScreen) {
    DeviceInfo::SetAppVersion(GameVersion());
    // Comes before the sound service is added, so the clips are already registered under their
    // names when it is created.
    RegisterSounds();
    GameObject* root = scene.CreateObject("OVFrame");
    root->AddComponent<OVManager>();
    root->AddComponent<OVDataManager>();
    root->AddComponent<ABTestingManager>();
    root->AddComponent<AnalyticsManager>();
    root->AddComponent<MmpManager>();
    root->AddComponent<RequestManager>();
    root->AddComponent<VibrationManager>();
    root->AddComponent<SoundManager>();
    root->AddComponent<I18nResourcesManager>();
    root->AddComponent<I18nManager>();
    root->AddComponent<PushNotificationManager>();
    root->AddComponent<CrossPromo>();
    root->AddComponent<AdsManager>();
    FrameScreensPrefab::Build(scene, root);
    AdScreensPrefab::Build(scene, root);
    if (!startScreen.empty()) root->AddComponent<StartScreen>()->screen = startScreen;
    return root;
}
