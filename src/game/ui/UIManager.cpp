/*
 * Keeps the HUD, the panels and the two balances in step with the values stored in Prefs. Awake
 * finds the counter labels, applies the stored switches and registers the two time holds; Start
 * then fills the counters and begins the ad breaks. The settings panel and both shops go through
 * OpenPanel and ClosePanel, which share the static panelActive flag: the panel hold stops game
 * time by it, and Update uses it to tell whether Esc opens the settings and whether a tap may
 * close something. Closing a shop also starts a lock on both shops.
 */
#include "game/ui/UIManager.h"

#include <optional>
#include <string>
#include <utility>

#include "frame/ABTestingManager.h"
#include "frame/I18nElement.h"
#include "frame/NoInternetManager.h"
#include "frame/OVManager.h"
#include "frame/SettingManager.h"
#include "frame/ads/AdsManager.h"
#include "game/player/CameraController.h"
#include "game/player/SoundManager.h"
#include "game/shared/Sounds.h"
#include "game/shared/StoredKeys.h"
#include "game/shared/StoredValues.h"
#include "game/ui/Arrow.h"
#include "game/ui/Arrow1.h"
#include "game/ui/TutorialHolds.h"
#include "game/ui/TutorialStep.h"
#include "game/world/ChestReward.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/Connectivity.h"
#include "platform/sdk/Haptics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Orvane::Playkit::OVManager;

constexpr float kKnobOff = -55.0f;
constexpr float kKnobOn = 55.0f;
constexpr float kPanelGrowSeconds = 0.5f;
constexpr float kKnobSeconds = 0.5f;
// A tap closes the open panel only in the bands above and below the middle of the screen.
constexpr float kCloseBandTop = 0.8f;
constexpr float kCloseBandBottom = 0.2f;
constexpr float kFirstBreakExtra = 10.0f;
// What the frame's settings screen says of the game's own sound switch (text keys).
constexpr const char* kGameSoundsOffNote =
    "Game sound effects: OFF\nTurn them on with the Sound\nswitch beneath this screen";
constexpr const char* kGameSoundsOnNote =
    "Game sound effects: ON\nTurn them off with the Sound\nswitch beneath this screen";

// A translated word beside a switch: shows the translation of `key`.
void Say(const Ref<Text>& label, const char* key) {
    if (!label) return;
    if (auto* translated = label->GetComponent<Orvane::Playkit::I18nElement>()) {
        translated->SetKey(key);
    } else {
        // Without the translation component the key itself goes on screen, so a key has to be
        // readable text.
        label->text = key;
    }
}

// A missing link on the way to the label gives null; the balances are then still counted and
// stored, just not drawn.
Text* CounterLabel(const Ref<GameObject>& resources, int group) {
    GameObject* holder = resources ? resources->GetChild(group) : nullptr;
    GameObject* label = holder ? holder->GetChild(0) : nullptr;
    return label ? label->GetComponent<Text>() : nullptr;
}

void PlaySound(int index) {
    if (SoundManager::instance) SoundManager::instance->SetVoice(index);
}

// Without the frame's managers the player counts as outside the sample, so the game takes its
// ordinary course.
bool InSample(std::string_view sample) {
    return OVManager::instance && OVManager::instance->abTestingManager &&
           OVManager::instance->abTestingManager->IsPlayerSample(sample);
}

bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

// A full-screen ad or the ad network's debug panel takes Esc for its own close.
bool AdScreenTakesEscape() {
    const auto* ads = OVManager::instance ? OVManager::instance->adsManager.get() : nullptr;
    if (!ads) return false;
    return ads->IsInterstitialOrRewardedVisible() || (ads->network() && ads->network()->debuggerShown());
}

// A missing plane or an entry past the end of the list is skipped, and the plane keeps the texture
// it has.
void SetTexture(const Ref<GameObject>& plane, const std::vector<std::string>& textures, size_t entry) {
    if (!plane || entry >= textures.size()) return;
    if (auto* renderer = plane->GetComponent<MeshRenderer>()) renderer->material().mainTexture = textures[entry];
}

// The tap that begins this frame, as a fraction of the screen's height from the bottom edge.
std::optional<float> TapHeight() {
    // The height check also guards the division below. A tap at y 1800 on a screen 2000 high gives
    // 0.9.
    if (!Input::GetMouseButtonDown(0) || Screen::height() <= 0) return std::nullopt;
    return Input::mousePosition().y / static_cast<float>(Screen::height());
}

}  // namespace

void UIManager::Awake() {
    uIManager = this;
    moneyText = CounterLabel(resources, 0);
    gemText = CounterLabel(resources, 1);
    ApplyStoredSettings();
    // The hold watches a condition, so opening and closing a panel only has to set the flag; no
    // code has to pair a stop with a restart.
    panelHold_ = Time::HoldWhile([] { return panelActive; });
    offlineHold_ = Time::HoldWhile([this] { return isOnlineAb && noInternet_; });
}

void UIManager::ApplyStoredSettings() {
    // A missing key reads as 1 and is written back, so the store holds an explicit value after the
    // first launch. Note the inversion: a stored 1 becomes soundActive false.
    if (Prefs::GetInt(StoredKeys::kSoundActive, 1) != 0) {
        Prefs::SetInt(StoredKeys::kSoundActive, 1);
        soundActive = false;
        ShowSprite(soundImage.get(), soundOff);
        if (GameObject* knob = soundImage ? soundImage->GetChild(0) : nullptr) knob->SetLocalPosition({kKnobOff, 0, 0});
    } else {
        // This branch touches neither sprite nor knob, so the scene has to lay the toggle out in
        // its "on" look. The same goes for the haptic toggle below.
        soundActive = true;
    }
    // Unlike sound, a missing haptic key reads as 0, which leaves haptics on.
    if (Prefs::GetInt(StoredKeys::kHapticActive, 0) != 0) {
        hapticActive = false;
        ShowSprite(hapticImage.get(), hapticOff);
        if (GameObject* knob = hapticImage ? hapticImage->GetChild(0) : nullptr) {
            knob->SetLocalPosition({kKnobOff, 0, 0});
        }
    } else {
        hapticActive = true;
    }
    // The stored switch also holds for the haptics themselves, from the first moment of a launch.
    Haptics::SetHapticsActive(hapticActive);
    ShowSwitchStates();
}

void UIManager::ShowSwitchStates() const {
    Say(soundState, soundActive ? "ON" : "OFF");
    Say(hapticState, hapticActive ? "ON" : "OFF");
    if (OVManager::instance && OVManager::instance->settingManager) {
        OVManager::instance->settingManager->ShowGameNote(soundActive ? kGameSoundsOnNote : kGameSoundsOffNote);
    }
}

void UIManager::Start() {
    isOnlineAb = InSample("PlayOnline");
    SetABTest();
    // Stored worlds count from 0 and the frame is told a number from 1, so the first world is
    // reported as 1.
    if (OVManager::instance) OVManager::instance->OnGameStarted(StoredWorld() + 1);
    canOpenPlayerUpgrade = true;
    canOpenWeaponUpgrade = true;
    // Adding 0 changes no balance but loads it from the store, writes the label and brings the
    // arrows up to date with it.
    SetGem(0);
    SetMoney(0);
}

// Despite the name, the dressing is the same for every player; only the start of the ad breaks at
// the end depends on a sample.
void UIManager::SetABTest() {
    for (const Ref<GameObject>& object : noisyObjects) {
        if (object) object->SetActive(false);
    }
    const size_t planes = planesToChangeTextures.size();
    for (size_t i = 0; i < 4 && i < planes; ++i) SetTexture(planesToChangeTextures[i], lessNoiseTextures, i);
    // Pairs of plane and texture entry: plane 4 gets entry 1, plane 5 entry 4, plane 6 entry 2.
    const std::pair<size_t, size_t> moreDressing[] = {{4, 1}, {5, 4}, {6, 2}};
    for (const auto& [plane, entry] : moreDressing) {
        if (plane < planes) SetTexture(planesToChangeTextures[plane], lessNoiseTextures, entry);
    }
    // Has to come after the loop above, since it replaces what planes 0 and 3 were just given. If
    // differentTexture is too short, they keep the first texture.
    if (planes > 0) SetTexture(planesToChangeTextures[0], differentTexture, 0);
    if (planes > 3) SetTexture(planesToChangeTextures[3], differentTexture, 1);

    // That sample has no ad break in the first world; leaving it starts them (GamePlay::SetWorld).
    if (!(InSample("FirstLevelNoAds") && StoredWorld() == 0)) CallInter();
}

void UIManager::Update() {
    if (isOnlineAb) {
        if (OVManager::instance && OVManager::instance->noInternetManager) {
            OVManager::instance->noInternetManager->CheckInternet();
        }
        // The offline hold reads this flag, so it is refreshed every frame in the sample;
        // elsewhere it stays false.
        noInternet_ = !Connectivity::IsReachable();
    }
    if (Input::GetKeyDown(KeyCode::Escape) && !AdScreenTakesEscape()) {
        // Esc opens the settings and closes them again; it leaves a shop to its own close.
        if (!panelActive) {
            OnClickSettings();
            // Leaving here keeps a tap that falls in the same frame from closing the panel just
            // opened.
            return;
        }
        if (Shown(settingsBG)) OnClickClose();
    }
    if (!panelActive) return;
    const std::optional<float> tap = TapHeight();
    // Both limits belong to the middle: a tap at 0.9 or 0.1 goes on to close, one at 0.5 or
    // exactly 0.8 does nothing.
    if (!tap || (*tap <= kCloseBandTop && *tap >= kCloseBandBottom)) return;
    // panelActive does not say which panel is open, so each close is guarded by its own panel's
    // state.
    if (Shown(settingsBG)) OnClickClose();
    if (Shown(playerShop)) ClickUpgradeClose();
    if (Shown(weaponShop)) ClickWeaponUpgradeClose();
}

void UIManager::OpenPanel(GameObject* panel, GameObject* animated) {
    panelActive = true;
    if (settingsPanel) settingsPanel->SetActive(true);
    if (panel) panel->SetActive(true);
    if (animated) {
        animated->SetLocalScale(glm::vec3(0.0f));
        // SetUpdate(true) runs the growth in real time. The panel hold has stopped game time by
        // now, and a tween on game time would leave the panel at scale zero.
        Tween::Scale(*animated, glm::vec3(1.0f), kPanelGrowSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
    PlaySound(Sounds::kPanel);
}

void UIManager::ClosePanel(GameObject* panel) {
    panelActive = false;
    if (settingsPanel) settingsPanel->SetActive(false);
    if (panel) panel->SetActive(false);
}

void UIManager::OnClickSettings() {
    if (OVManager::instance && OVManager::instance->settingManager) OVManager::instance->settingManager->Show();
    // Here the common root grows, not settingsBG; the shops pass themselves as the part that
    // grows.
    OpenPanel(settingsBG.get(), settingsPanel.get());
}

void UIManager::OnClickClose() {
    // The frame's screen opened with the panel and goes with it, so that nothing stays behind.
    if (OVManager::instance && OVManager::instance->settingManager) OVManager::instance->settingManager->Hide();
    ClosePanel(settingsBG.get());
}

void UIManager::ClickUpgrade() {
    // PadShutBecause returns a reason while the pad is shut and null once it works. At step 4 it
    // gives "OPENS AT 10 COINS" and the click is dropped; from step 5 on it gives null.
    if (!canOpenPlayerUpgrade ||
        TutorialHolds::PadShutBecause("PlayerUpgrade", StoredTutorialStep(), Arrow::isVisible)) {
        return;
    }
    Arrow::Disable();
    OpenPanel(playerShop.get(), playerShop.get());
    // Stays false while the shop is open, so a repeated call cannot open it again; SetBool
    // restores it after the close.
    canOpenPlayerUpgrade = false;
}

void UIManager::ClickUpgradeClose() {
    ClosePanel(playerShop.get());
    StartSequence(SetBool());
}

void UIManager::ClickWeaponUpgrade() {
    // The same gate as for the hero's shop with a later step: shut up to and including step 7,
    // open from step 8.
    if (!canOpenWeaponUpgrade ||
        TutorialHolds::PadShutBecause("WeaponUpgrade", StoredTutorialStep(), Arrow::isVisible)) {
        return;
    }
    Arrow::SetTutorialInt(TutorialStep::kOver);
    OpenPanel(weaponShop.get(), weaponShop.get());
    canOpenWeaponUpgrade = false;
}

void UIManager::ClickWeaponUpgradeClose() {
    ClosePanel(weaponShop.get());
    StartSequence(SetBool());
}

Sequence UIManager::SetBool() {
    // Both shops stay shut until the lock ends, not only the one just closed.
    canOpenPlayerUpgrade = false;
    canOpenWeaponUpgrade = false;
    // This wait counts game time, so opening the settings during the lock also stretches it.
    co_await Wait(kShopLockSeconds);
    canOpenPlayerUpgrade = true;
    canOpenWeaponUpgrade = true;
}

void UIManager::OnClickSound() {
    // Both branches act on the old state. The flip comes after them, and ShowSwitchStates after
    // the flip, because it reads the new state.
    if (soundActive) {
        ShowSprite(soundImage.get(), soundOff);
        Prefs::SetInt(StoredKeys::kSoundActive, 1);
        SlideKnob(soundImage.get(), kKnobOff);
    } else {
        ShowSprite(soundImage.get(), soundOn);
        SlideKnob(soundImage.get(), kKnobOn);
        Prefs::SetInt(StoredKeys::kSoundActive, 0);
    }
    soundActive = !soundActive;
    ShowSwitchStates();
    PlaySound(Sounds::kConfirm);
}

void UIManager::OnClickHaptic() {
    if (hapticActive) {
        Haptics::SetHapticsActive(false);
        Prefs::SetInt(StoredKeys::kHapticActive, 1);
        SlideKnob(hapticImage.get(), kKnobOff);
        ShowSprite(hapticImage.get(), hapticOff);
    } else {
        Haptics::SetHapticsActive(true);
        // Comes after haptics are enabled, so that switching them on can be felt at once.
        Haptics::LightImpact();
        Prefs::SetInt(StoredKeys::kHapticActive, 0);
        SlideKnob(hapticImage.get(), kKnobOn);
        ShowSprite(hapticImage.get(), hapticOn);
    }
    hapticActive = !hapticActive;
    ShowSwitchStates();
    PlaySound(Sounds::kConfirm);
}

void UIManager::SlideKnob(GameObject* toggle, float x) {
    if (GameObject* knob = toggle ? toggle->GetChild(0) : nullptr) {
        // In real time, because the open settings panel holds game time while the toggles are
        // used.
        Tween::LocalMoveX(*knob, x, kKnobSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
    }
}

void UIManager::ShowSprite(GameObject* toggle, const std::string& sprite) {
    if (Image* image = toggle ? toggle->GetComponent<Image>() : nullptr) image->sprite = sprite;
}

void UIManager::SetMoney(int money) {
    // The store is the source of the balance; moneyAmount only stands in when the key is missing.
    // With 100 stored, SetMoney(-30) leaves 70. A sum too large for an int stops at the limit
    // instead of wrapping round.
    moneyAmount = StoredValues::SaturatingAdd(Prefs::GetInt(StoredKeys::kMoney, moneyAmount), money);
    Prefs::SetInt(StoredKeys::kMoney, moneyAmount);
    if (moneyText) moneyText->text = std::to_string(moneyAmount);
    // Only step 4 moves on here, at 10 coins or more. Coins gathered earlier count too: the next
    // call at step 4 sees them, even one that adds 0.
    if (StoredTutorialStep() == TutorialStep::kMinerHired && moneyAmount > 9)
        Arrow::SetTutorialInt(TutorialStep::kMoneyEarned);
}

void UIManager::SetGem(int gem) {
    gemAmount = StoredValues::SaturatingAdd(Prefs::GetInt(StoredKeys::kGem, gemAmount), gem);
    Prefs::SetInt(StoredKeys::kGem, gemAmount);
    if (gemText) gemText->text = std::to_string(gemAmount);
    CheckWorldTutorial();
}

void UIManager::CheckWorldTutorial() {
    // At a price of 50, 49 gems hide the arrow and 50 show it. A world without a stored price
    // reads as 0, which any balance from 0 up meets.
    if (gemAmount < Prefs::GetInt(StoredKeys::Price(StoredWorld() + 1), 0)) {
        Arrow1::Disable();
    } else {
        Arrow1::SetWorldTutorial();
    }
}

void UIManager::CallInter() { StartSequence(CallInterstitial(kFirstBreakExtra)); }

Sequence UIManager::CallInterstitial(float extraDelay) {
    // One break after another for as long as the scene lives; only the first waits the extra time.
    for (float extra = extraDelay;; extra = 0.0f) {
        // With the default interval of 40 the first chest opens after 50 s. The two short waits
        // put the ad at 51.5 s, and the next chest follows 40 s after that, at 91.5 s.
        co_await Wait(interstitialInterval + extra);
        if (auto* chest = GetComponent<ChestReward>()) chest->OpenChest();
        co_await Wait(0.5f);
        if (CameraController::instance) CameraController::instance->DollyIn();
        co_await Wait(1.0f);
        if (OVManager::instance && OVManager::instance->adsManager) {
            OVManager::instance->adsManager->ShowInterstitial({}, -1.0f, true);
        }
        // The interstitial is not awaited, and the camera moves back even when there is no ads
        // manager, so it is never left moved in.
        if (CameraController::instance) CameraController::instance->DollyOut();
    }
}

void UIManager::Restart() { SceneManager::LoadScene(SceneManager::GetActiveScene().name()); }
