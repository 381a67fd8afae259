/*
 * Runs the settings screen: it shows the buttons the configuration offers, ties them to the stored
 * switches and holds the game while it is open. Awake sets visibility and the version label, then
 * Start adds the language button and the remaining listeners. A switch press changes the value in
 * the data manager and then calls UpdateIHM, which colours the buttons from the stored values, so
 * the screen keeps no switch state of its own.
 */
#include "frame/SettingManager.h"

#include "frame/ABTestingManager.h"
#include "frame/I18nElement.h"
#include "frame/I18nManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/SoundManager.h"
#include "frame/SwitchLook.h"
#include "frame/VibrationManager.h"
#include "frame/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvane::Playkit {

namespace {

void ShowButton(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// Either part may be missing: the image is tinted and the SwitchLook is told the state
// independently. The search includes hidden children.
void Colour(const Ref<Button>& button, bool on) {
    if (!button) return;
    if (Image* image = button->GetComponent<Image>())
        image->color = on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF;
    if (SwitchLook* look = button->gameObject().GetComponentInChildren<SwitchLook>(true)) look->Show(on);
}

}  // namespace

void SettingManager::Awake() {
    BaseManager::Awake();
    // The condition looks at the whole hierarchy, so hiding a parent also ends the hold. It is set
    // up before the frame check, so a screen without a frame root holds the time as well.
    screenHold_ = Time::HoldWhile([this] { return gameObject().activeInHierarchy(); });
    if (!ovManager()) return;  // a screen without a frame root is a set-up error of the scene
    const OVConfig& config = ovManager()->ovConfig;
    ShowButton(bSoundEffect, config.SoundEffect);
    ShowButton(bSoundMusic, config.SoundMusic);
    ShowButton(bVibration, config.Vibration);
    // Hidden until Start finds more than one language to choose from.
    ShowButton(bLang, false);
    if (tVersion) tVersion->text = VersionText();
    if (bVersion) bVersion->onClick.AddListener([this] { PressVersion(); });
}

// With app version 2.0 and sample "B" the label reads "v2.0  sdk1.33.1 (B)"; without a sample the
// brackets are left out.
std::string SettingManager::VersionText() const {
    std::string text = "v" + DeviceInfo::AppVersion() + "  sdk" + OVConfig::VERSION;
    if (ovManager() && ovManager()->abTestingManager) {
        const std::string sample = ovManager()->abTestingManager->GetPlayerSample();
        if (!sample.empty()) text += " (" + sample + ")";
    }
    return text;
}

void SettingManager::PressVersion() {
    // Unscaled: the game is paused while the screen is open, and on the game clock every two
    // taps would be 0 s apart.
    const double now = Time::unscaledTime();
    // The first tap has no earlier one to compare with and is only remembered. Each tap becomes
    // the new reference, so a third quick tap opens the debugger again.
    if (_versionLastClick && now - *_versionLastClick < kDoubleTapSeconds && ovManager()->adsManager) {
        ovManager()->adsManager->ShowMediationDebugger();
    }
    _versionLastClick = now;
}

// Called from Start and after each language change; the name and the picture are set separately,
// so a screen may have just one of them.
void SettingManager::ShowLanguage() {
    // The language's own name, which its speakers find whatever the screen showed before.
    if (tLang && ovManager()->i18nManager)
        tLang->text = ovManager()->i18nManager->GetString(I18nManager::LANGUAGE_NAME);
    if (bLang && ovManager()->i18nManager) {
        if (Image* image = bLang->GetComponent<Image>()) image->sprite = ovManager()->i18nManager->GetCurrentStrite();
    }
}

void SettingManager::Start() {
    if (!ovManager()) return;
    OVManager& frame = *ovManager();
    const OVConfig& config = frame.ovConfig;
    // A single language leaves nothing to switch to, so the button stays hidden and gets no
    // listener.
    if (frame.i18nManager && frame.i18nManager->LanguageCount() > 1) {
        ShowButton(bLang, true);
        ShowLanguage();
        if (bLang) {
            bLang->onClick.AddListener([this] {
                ovManager()->i18nManager->NextLanguages();
                ShowLanguage();
            });
        }
    }
    // Must follow the language block, which may have just shown bLang. activeSelf reads the
    // button's own flag, so a hidden parent does not make the button count as absent.
    const bool anyShown =
        config.SoundEffect || config.SoundMusic || config.Vibration || (bLang && bLang->gameObject().activeSelf());
    if (panelBts) panelBts->SetActive(anyShown);

    if (bClose) bClose->onClick.AddListener([this] { Hide(); });
    if (bDataPrivacy) {
        bDataPrivacy->onClick.AddListener([this] {
            if (ovManager()->adsManager) ovManager()->adsManager->DisplayGDPR();
        });
    }
    if (bSoundEffect) {
        bSoundEffect->onClick.AddListener([this] {
            ovManager()->dataManager->ToggleSoundEffect();
            UpdateIHM();
        });
    }
    if (bSoundMusic) {
        bSoundMusic->onClick.AddListener([this] {
            ovManager()->dataManager->ToggleSoundMusic();
            // Called after the toggle, so that the music is checked against the new setting.
            if (ovManager()->soundManager) ovManager()->soundManager->CheckStartStopMusic();
            UpdateIHM();
        });
    }
    if (bVibration) {
        bVibration->onClick.AddListener([this] {
            ovManager()->dataManager->ToggleVibration();
            // Called after the toggle and for both directions; this screen does not itself decide
            // whether the device vibrates.
            if (ovManager()->vibrationManager) ovManager()->vibrationManager->LightImpact(0.03f, "");
            UpdateIHM();
        });
    }
    UpdateIHM();
}

// Switches the configuration does not offer are skipped, as Awake has hidden their buttons.
void SettingManager::UpdateIHM() {
    if (!ovManager() || !ovManager()->dataManager) return;
    const OVManager& frame = *ovManager();
    const OVDataManager& data = *frame.dataManager;
    if (frame.ovConfig.SoundEffect) Colour(bSoundEffect, data.GetSoundEffect());
    if (frame.ovConfig.SoundMusic) Colour(bSoundMusic, data.GetSoundMusic());
    if (frame.ovConfig.Vibration) Colour(bVibration, data.GetVibration());
}

// Showing the object also makes the condition given to HoldWhile true, so opening the screen needs
// no separate pause call, and Hide releases it the same way.
void SettingManager::Show() { gameObject().SetActive(true); }

void SettingManager::Hide() { gameObject().SetActive(false); }

// An empty key hides the note. The key is still passed on to the I18nElement, so the previous
// note's key does not stay set behind the hidden text.
void SettingManager::ShowGameNote(const std::string& key) {
    if (!tGameNote) return;
    tGameNote->gameObject().SetActive(!key.empty());
    if (auto* translated = tGameNote->GetComponent<I18nElement>()) translated->SetKey(key);
}

}  // namespace Orvane::Playkit
