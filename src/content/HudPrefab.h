#pragma once

#include <array>
#include <vector>

class Button;
class GameObject;
class Image;
class Scene;
class Text;

/// The screen-space interface of the game, laid out at 1080 x 1920:
///   Resources     child 0 money (its child 0 the counter), child 1 gems (its child 0 the counter),
///                 child 2 the hero's health
///   Banner        the moments that change play (hidden), under the panels
///   Notes         the notes rising over the hero, over the panels
///   HealthBars    child 0 the hero's bar, child i + 1 the bar of hostage i; each bar's child 0
///                 is its fill image; hidden until hurt
///   HelpTexts     child i the call for help of hostage i, hidden
///   Joystick      the floating joystick's base (hidden) with its knob
///   SettingsButton, AdBreak (the badge: Cup and AdBreakText, hidden), Fps
///   Panels        the common root of the three panels (hidden): SettingsBG with the sound and
///                 haptics toggles (each an image whose child 0 is the knob), PlayerShop with its
///                 six buttons, WeaponShop with one row per weapon
///   PopUps        the common parent of the two pop-up panels (hidden): RewardedVideos with the
///                 magnet, shield and freeze offers (children 0 to 2), Tutorials with three cards
///   LoadingPanel  the cover of the first seconds, on top
class HudPrefab {
public:
    /// Buttons of the hero-upgrade shop: 0 to 2 buy income, speed, health (child 0 the price,
    /// child 2 the level); 3 to 5 take the same steps for free after an ad.
    static constexpr int kUpgradeButtons = 6;
    static constexpr int kWeaponRows = 6;

    struct Parts {
        GameObject* root = nullptr;
        GameObject* resources = nullptr;
        GameObject* healthBars = nullptr;
        GameObject* helpTexts = nullptr;
        GameObject* joystick = nullptr;
        GameObject* knob = nullptr;
        Button* settingsButton = nullptr;
        GameObject* adBreak = nullptr;
        GameObject* cup = nullptr;
        GameObject* adBreakText = nullptr;
        Text* fps = nullptr;
        GameObject* panels = nullptr;
        GameObject* settingsBG = nullptr;
        GameObject* soundImage = nullptr;
        GameObject* hapticImage = nullptr;
        Text* soundState = nullptr;   // the word beside the sound switch: ON or OFF
        Text* hapticState = nullptr;  // likewise beside the haptics switch
        Button* settingsClose = nullptr;
        GameObject* playerShop = nullptr;
        std::array<Button*, kUpgradeButtons> upgradeButtons{};
        Button* playerShopClose = nullptr;
        GameObject* weaponShop = nullptr;
        GameObject* weaponRows = nullptr;
        Button* weaponShopClose = nullptr;
        GameObject* popUps = nullptr;
        GameObject* rewardedVideos = nullptr;
        std::array<Button*, 3> offerWatch{};  // watch the ad for offer i
        std::array<Button*, 3> offerClose{};
        GameObject* tutorials = nullptr;
        std::array<Button*, 3> cardClose{};
        GameObject* loadingPanel = nullptr;
        GameObject* banner = nullptr;
        Text* bannerTitle = nullptr;
        Text* bannerDetail = nullptr;
        std::vector<Text*> notes;
        Text* heroHealth = nullptr;
    };

    /// Sprite names of the toggles and the weapon buttons.
    static constexpr const char* kSoundOn = "ToggleSoundOn";
    static constexpr const char* kSoundOff = "ToggleSoundOff";
    static constexpr const char* kHapticOn = "ToggleHapticOn";
    static constexpr const char* kHapticOff = "ToggleHapticOff";
    static constexpr const char* kUpgradePay = "ButtonPay";
    static constexpr const char* kUpgradeFree = "ButtonFree";

    /// Builds the HUD as a root object with `healthBars` bars and `helpTexts` help labels.
    static Parts Build(Scene& scene, int healthBars, int helpTexts);
};
