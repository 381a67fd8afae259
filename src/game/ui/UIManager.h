#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/PauseHold.h"
#include "platform/core/StaticReset.h"

class GameObject;
class Text;

/// The game's screen-space interface: the money and gem counters, the game's settings panel with
/// its sound and haptic toggles, the hero-upgrade and weapon shops, the closing of panels by a tap
/// at the top or bottom of the screen, online-only play in one A/B group, the scene dressing, the
/// ad break and the scene restart.
class UIManager : public Behaviour {
    inline static bool noInternet_ = false;

public:
    inline static Ref<UIManager> uIManager;

    Ref<GameObject> settingsPanel;  // (scene) common root of the panels, active while one is open
    Ref<GameObject> soundImage;     // (scene) toggle: an image whose child 0 is the knob
    Ref<GameObject> hapticImage;    // (scene) likewise
    Ref<GameObject> settingsBG;     // (scene) the settings panel proper
    Ref<Text> soundState;           // (scene) the translated word beside the sound toggle: ON or OFF
    Ref<Text> hapticState;          // (scene) likewise for haptics
    std::string soundOn;            // (scene) sprites of the toggles
    std::string soundOff;
    std::string hapticOff;
    std::string hapticOn;
    /// (scene) HUD counter group: child 0 holds the money label (on its child 0), child 1 the gem label.
    Ref<GameObject> resources;
    bool soundActive = false;
    bool hapticActive = false;
    /// True while a panel is open: the hero neither steers nor attacks.
    inline static bool panelActive = false;
    Ref<GameObject> playerShop;  // (scene)
    Ref<GameObject> weaponShop;  // (scene)
    bool canOpenPlayerUpgrade = false;
    bool canOpenWeaponUpgrade = false;
    float interstitialInterval = 40.0f;
    std::vector<std::string> lessNoiseTextures;           // (scene) textures of the scene dressing
    std::vector<Ref<GameObject>> planesToChangeTextures;  // (scene) at least seven ground planes
    std::vector<Ref<GameObject>> noisyObjects;            // (scene) hidden at start
    std::vector<std::string> differentTexture;            // (scene) two more textures
    bool isOnlineAb = false;
    /// In the "PlayOnline" sample: the device has no network; the game stays stopped.
    static bool noInternet() { return noInternet_; }

    inline static int moneyAmount = 0;
    inline static int gemAmount = 0;
    inline static Ref<Text> moneyText;
    inline static Ref<Text> gemText;

    inline static StaticReset resetStatics{[] {
        uIManager = nullptr;
        panelActive = false;
        noInternet_ = false;
        moneyAmount = gemAmount = 0;
        moneyText = gemText = nullptr;
    }};

    /// Opens the settings panel (and the app frame's settings screen); closes it.
    void OnClickSettings();
    void OnClickClose();
    /// The two toggles: each flips its switch, stores it (1 = off) and slides the knob.
    void OnClickSound();
    void OnClickHaptic();
    /// Opens the hero-upgrade shop past tutorial step 4 unless it is locked; closes it.
    void ClickUpgrade();
    void ClickUpgradeClose();
    /// Opens the weapon shop past tutorial step 7 unless it is locked (the tutorial ends); closes it.
    void ClickWeaponUpgrade();
    void ClickWeaponUpgradeClose();

    /// Adds a signed amount to the money balance, writes it to the store and the HUD.
    static void SetMoney(int money);
    /// Adds a signed amount to the gem balance, writes it to the store and the HUD.
    static void SetGem(int gem);
    /// Shows the world arrow while the gems would pay the next world's pad, else hides it.
    static void CheckWorldTutorial();
    /// Starts the ad-break cadence with 10 extra seconds before the first break.
    void CallInter();
    /// Reloads the game scene; everything is rebuilt from the store.
    void Restart();

    /// Seconds of game time a closed shop stays locked.
    static constexpr float kShopLockSeconds = 1.5f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// An open panel holds the game; so does a lost connection in the "PlayOnline" sample.
    PauseHold panelHold_;
    PauseHold offlineHold_;
    /// The stored switches: 1 means off. A store without the sound key gets 1 (silent).
    void ApplyStoredSettings();
    /// Hides the noisy objects and gives the ground planes their textures; starts the ad breaks.
    void SetABTest();
    /// Opens `panel` under the common root with `animated` growing in; game time stands still.
    void OpenPanel(GameObject* panel, GameObject* animated);
    /// Closes `panel` and the common root; game time runs again unless something else holds it.
    void ClosePanel(GameObject* panel);
    /// A closed shop unlocks both shops after `kShopLockSeconds` of game time.
    Sequence SetBool();
    /// The ad breaks: a chest, the camera moving in, an interstitial, then the next break.
    Sequence CallInterstitial(float extraDelay);
    /// Slides a toggle's knob to local x `x` in real time.
    static void SlideKnob(GameObject* toggle, float x);
    static void ShowSprite(GameObject* toggle, const std::string& sprite);
    /// Says in words what the switches hold: beside each toggle, and on the frame's settings
    /// screen, which does not hold the game's sound effects but tells where they are.
    void ShowSwitchStates() const;
};
