/*
 * Builds the whole screen interface as one tree under a canvas and returns pointers to the parts
 * that change during play. Small helpers make the repeated pieces, such as plates, toggles, panels
 * and weapon rows, and Build joins them. Order matters twice: later siblings lie over earlier
 * ones, and creation order fixes the child indices by which prices, fills and rows are found. Text
 * passed through Translated doubles as a translation key, so rewording it changes the lookup.
 * Flyers, notes, health bars and help texts are pools, made here at their full size.
 */
#include "content/HudPrefab.h"

#include <string>

#include "content/Colours.h"
#include "content/LabelPrefab.h"
#include "content/UiKit.h"
#include "frame/I18nElement.h"
#include "game/player/PlayerController.h"
#include "game/shared/WeaponTable.h"
#include "game/ui/CounterPulse.h"
#include "game/ui/PickupFlights.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Place = UiKit::Place;

// Both points are the top-left corner and y grows upwards, so an offset of -90 lies 90 below the
// top edge.
Place TopLeft(glm::vec2 offset, glm::vec2 size) { return {{0.0f, 1.0f}, {0.0f, 1.0f}, offset, size}; }
Place TopRight(glm::vec2 offset, glm::vec2 size) { return {{1.0f, 1.0f}, {1.0f, 1.0f}, offset, size}; }

// A label that shows its text in the player's language (its text is the key of the tables).
Text* Translated(Text* label) {
    // The label already holds its text when the element is added, so the key is in place.
    // Returning the same label lets calls nest, as the help texts do with OverTheWorld.
    label->gameObject().AddComponent<Orvane::Playkit::I18nElement>();
    return label;
}
constexpr int kFlyers = 6;  // icons in the air at once, flying from the hero to a counter
constexpr int kNotes = 4;   // notes rising at once
// Over the bottom edge's ad banner (170 high) with a little room.
constexpr float kAboveTheAdBanner = 220.0f;
// The close button's centre is 80 from the side and its half width 55, so it reaches 135 in and 15
// stay free. A panel 960 wide leaves its title 660.
constexpr float kTitleInset = 150.0f;  // of a panel's title from each side: the close button's room

// A counter: a dark plate whose child 0 is the number and child 1 the icon.
GameObject* Plate(Scene& scene, const char* name, GameObject* parent, float y, glm::vec4 iconColour, const char* icon) {
    GameObject* plate =
        &UiKit::Picture(scene, name, parent, TopLeft({210.0f, y}, {340.0f, 100.0f}), Colours::kPlate)->gameObject();
    // Made before the icon because Counter and Build fetch the number as child 0 and Counter
    // fetches the icon as child 1.
    Text* count = UiKit::Label(scene, "Count", plate, UiKit::Centre({45.0f, 0.0f}, {230.0f, 90.0f}), "0", 64,
                               TextAnchor::MiddleLeft);
    plate->AddComponent<CounterPulse>()->count = count;
    UiKit::Picture(scene, "Icon", plate, UiKit::Centre({-120.0f, 0.0f}, {90.0f, 90.0f}), iconColour,
                   LabelPrefab::IconSprite(icon));
    return plate;
}

// A currency counter: its plate, and the icons that fly to it from the hero.
GameObject* Counter(Scene& scene, const char* name, GameObject* parent, float y, glm::vec4 iconColour,
                    const char* icon) {
    GameObject* plate = Plate(scene, name, parent, y, iconColour, icon);
    auto* flights = plate->AddComponent<PickupFlights>();
    // These lookups depend on the order in Plate: with number and icon swapped, the text would be
    // sought on the picture.
    flights->count = plate->GetChild(0)->GetComponent<Text>();
    flights->icon = plate->GetChild(1)->GetComponent<RectTransform>();
    // The flyers follow the number and icon as children 2 to 7 of the plate. Being its children,
    // they are placed relative to the plate and not to the screen.
    for (int i = 0; i < kFlyers; ++i) {
        Image* flyer = UiKit::Picture(scene, "Flyer", plate, UiKit::Centre({}, {70.0f, 70.0f}), iconColour,
                                      LabelPrefab::IconSprite(icon));
        // A flyer crosses the play area on its way, so it must not catch touches.
        flyer->raycastTarget = false;
        flyer->gameObject().SetActive(false);
        flights->flyers.push_back(flyer->rectTransform());
    }
    return plate;
}

// The banner of the moments that change play, under the counters: beneath the panels, which
// cover it while they are open.
void Banner(Scene& scene, HudPrefab::Parts& parts) {
    Image* banner =
        UiKit::Picture(scene, "Banner", parts.root, UiKit::Centre({0.0f, 420.0f}, {980.0f, 260.0f}), Colours::kPlate);
    // The plate is 980 wide and lies over the play area, so it lets touches through.
    banner->raycastTarget = false;
    parts.banner = &banner->gameObject();
    // The title spans y = 20 to 120 and the detail -120 to 10, which leaves 10 between them and 10
    // to the plate's edges at 130 and -130.
    parts.bannerTitle =
        UiKit::Label(scene, "Title", parts.banner, UiKit::Centre({0.0f, 70.0f}, {920.0f, 100.0f}), "", 72);
    parts.bannerTitle->color = Colours::kCoin;
    parts.bannerDetail =
        UiKit::Label(scene, "Detail", parts.banner, UiKit::Centre({0.0f, -55.0f}, {920.0f, 130.0f}), "", 44);
    parts.bannerDetail->color = Colours::kWhite;
}

// The notes that rise over the hero: above the panels, so a purchase in a shop shows its note,
// but under the loading cover.
void Notes(Scene& scene, HudPrefab::Parts& parts) {
    GameObject* notes = UiKit::Element(scene, "Notes", parts.root, UiKit::Stretch());
    for (int i = 0; i < kNotes; ++i) {
        Text* note =
            UiKit::OverTheWorld(UiKit::Label(scene, "Note", notes, UiKit::Centre({}, {800.0f, 80.0f}), "", 56));
        // A note is 800 wide and lies over the panels, so it would otherwise take presses meant
        // for the buttons beneath it.
        note->raycastTarget = false;
        parts.notes.push_back(note);
    }
}

// Makes one bar as a dark track with the fill stretched over it as child 0. Bars are told apart by
// their place under the parent, so they must be built in index order.
GameObject* HealthBar(Scene& scene, GameObject* parent, int index) {
    GameObject* bar = &UiKit::Picture(scene, "HealthBar" + std::to_string(index), parent,
                                      UiKit::Centre({}, {130.0f, 20.0f}), Colours::kShadow)
                           ->gameObject();
    Image* fill = UiKit::Picture(scene, "Fill", bar, UiKit::Stretch(), Colours::kHealth);
    // A filled image is cut by its fill amount, so the bar shortens without being resized: an
    // amount of 0.5 shows half its width.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    bar->GetComponent<Image>()->raycastTarget = false;
    bar->SetActive(false);
    return bar;
}

// A toggle: an image whose child 0 is the knob, sliding between x = -55 and 55.
GameObject* Toggle(Scene& scene, const char* name, GameObject* parent, float y, const char* sprite) {
    // The track is 220 wide and the knob 90: at x = 55 the knob spans 10 to 100, which stops 10
    // short of the track's end at 110.
    Button* button =
        UiKit::PushButton(scene, name, parent, UiKit::Centre({150.0f, y}, {220.0f, 100.0f}), Colours::kWhite, sprite);
    // The knob's local x is the switch: 55 on, -55 off.
    UiKit::Picture(scene, "Knob", &button->gameObject(), UiKit::Centre({}, {90.0f, 90.0f}), Colours::kButton)
        ->gameObject()
        .SetLocalPosition({55.0f, 0.0f, 0.0f});
    // The name serves as both the object's name and the caption's key. The caption hangs from the
    // panel, not the button, because it stands to the left of the track.
    Translated(UiKit::Label(scene, "Caption", parent, UiKit::Centre({-220.0f, y}, {300.0f, 100.0f}), name, 56,
                            TextAnchor::MiddleLeft));
    return &button->gameObject();
}

// The word beside a switch, ON or OFF, which the HUD sets.
Text* SwitchState(Scene& scene, const char* name, GameObject* parent, float y) {
    // Starts at x = 270, just past the toggle's right edge at 260. It must get the same y as its
    // toggle to share the row.
    return Translated(UiKit::Label(scene, name, parent, UiKit::Centre({345.0f, y}, {150.0f, 100.0f}), "ON", 48));
}

// Called after a panel's other content, so that the button lies on top of it. The X is a sign and
// is not translated.
Button* CloseButton(Scene& scene, GameObject* panel) {
    Button* close =
        UiKit::PushButton(scene, "Close", panel, TopRight({-80.0f, -80.0f}, {110.0f, 110.0f}), Colours::kHealth);
    UiKit::Label(scene, "X", &close->gameObject(), UiKit::Stretch(), "X", 64);
    return close;
}

// Makes a centred panel with its title as child 0 and leaves it hidden. The shared parents are
// hidden too, so showing a panel takes both the parent and the panel itself.
GameObject* Panel(Scene& scene, const char* name, GameObject* parent, const char* title, glm::vec2 size) {
    GameObject* panel = &UiKit::Picture(scene, name, parent, UiKit::Centre({}, size), Colours::kPlate)->gameObject();
    // Between the close buttons' places on both sides, so a long title never runs under one.
    Translated(UiKit::Label(scene, "Title", panel,
                            {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f}, {size.x - 2.0f * kTitleInset, 110.0f}}, title,
                            64));
    panel->SetActive(false);
    return panel;
}

void PlayerShop(Scene& scene, HudPrefab::Parts& parts) {
    parts.playerShop = Panel(scene, "PlayerShop", parts.panels, "UPGRADES", {960.0f, 1100.0f});
    // This order is shared with kUpgradeEffects and with the button indices, so a new order here
    // has to be made in those places as well.
    const char* names[] = {"Income", "Speed", "Health"};
    for (int i = 0; i < 3; ++i) {
        // Rows lie at y = 240, -20 and -280. A row reaches from 100 below its centre to 155 above
        // it, where the name ends, so 5 stay free between rows.
        const float y = 240.0f - static_cast<float>(i) * 260.0f;
        Button* buy =
            UiKit::PushButton(scene, std::string("Buy") + names[i], parts.playerShop,
                              UiKit::Centre({-180.0f, y}, {420.0f, 200.0f}), Colours::kButton, HudPrefab::kUpgradePay);
        GameObject* face = &buy->gameObject();
        // Price, icon and level are added in this order to make the price child 0 and the level
        // child 2. The name follows them so that it does not shift those indices.
        UiKit::Label(scene, "Price", face, UiKit::Centre({40.0f, -40.0f}, {300.0f, 80.0f}), "10", 60);
        UiKit::Picture(scene, "Icon", face, UiKit::Centre({-140.0f, -40.0f}, {70.0f, 70.0f}), Colours::kCoin,
                       LabelPrefab::IconSprite("coin"));
        UiKit::Label(scene, "Level", face, UiKit::Centre({0.0f, 50.0f}, {380.0f, 70.0f}), "LVL1", 48);
        // Above the row: the upgrade's name from the left, what a step does to the right.
        Translated(UiKit::Label(scene, "Name", face, UiKit::Centre({0.0f, 130.0f}, {420.0f, 50.0f}), names[i], 40,
                                TextAnchor::MiddleLeft));
        // A child of the panel, since it reaches beyond the pay button: it ends at x = 400, level
        // with the right edge of the free button.
        Translated(UiKit::Label(scene, "Effect", parts.playerShop, UiKit::Centre({180.0f, y + 130.0f}, {440.0f, 50.0f}),
                                PlayerController::kUpgradeEffects[i], 40, TextAnchor::MiddleRight));
        parts.upgradeButtons[static_cast<size_t>(i)] = buy;
    }
    for (int i = 0; i < 3; ++i) {
        // The same formula as in the loop above, which keeps free button i beside pay button i;
        // change both together.
        const float y = 240.0f - static_cast<float>(i) * 260.0f;
        Button* free =
            UiKit::PushButton(scene, std::string("Free") + names[i], parts.playerShop,
                              UiKit::Centre({250.0f, y}, {300.0f, 200.0f}), Colours::kPadFill, HudPrefab::kUpgradeFree);
        Translated(UiKit::Label(scene, "Caption", &free->gameObject(), UiKit::Stretch(), "FREE", 56));
        // The free buttons take the second half of the array: free Speed is index 4, and its paid
        // twin is index 1.
        parts.upgradeButtons[static_cast<size_t>(3 + i)] = free;
    }
    parts.playerShopClose = CloseButton(scene, parts.playerShop);
}

// Row i of the weapon shop: 0 select, 1 selection marker, 2 pay upgrade (child 0 the price),
// 3 free upgrade, 4 lock overlay (covers the buttons until the weapon is unlocked), 5 level.
void WeaponRow(Scene& scene, GameObject* rows, int index) {
    // Rows are 140 high and 150 apart, leaving 10 between them: row 0 is at 380 and row 5 at -370.
    const float y = 380.0f - static_cast<float>(index) * 150.0f;
    GameObject* row =
        UiKit::Element(scene, "Row" + std::to_string(index), rows, UiKit::Centre({0.0f, y}, {900.0f, 140.0f}));
    Button* select =
        UiKit::PushButton(scene, "Select", row, UiKit::Centre({-300.0f, 0.0f}, {260.0f, 120.0f}), Colours::kShadow);
    // The row index reads the weapon table directly, so there must not be more rows than weapons
    // in it.
    Translated(UiKit::Label(scene, "Name", &select->gameObject(), UiKit::Stretch(),
                            std::string(WeaponTable::kWeapons[static_cast<size_t>(index)].name), 44));
    // At x = -465 the tick lies left of the select button, which begins at -430. It sticks out of
    // the 900 wide row but stays inside the 1000 wide panel.
    Image* marker = UiKit::Picture(scene, "Selected", row, UiKit::Centre({-465.0f, 0.0f}, {56.0f, 56.0f}),
                                   Colours::kPadFill, LabelPrefab::IconSprite("check"));
    marker->gameObject().SetActive(false);
    Button* pay = UiKit::PushButton(scene, "Upgrade", row, UiKit::Centre({40.0f, 0.0f}, {260.0f, 120.0f}),
                                    Colours::kButton, HudPrefab::kUpgradePay);
    UiKit::Label(scene, "Price", &pay->gameObject(), UiKit::Centre({25.0f, 0.0f}, {190.0f, 110.0f}), "20", 52);
    UiKit::Picture(scene, "Coin", &pay->gameObject(), UiKit::Centre({-90.0f, 0.0f}, {60.0f, 60.0f}), Colours::kCoin,
                   LabelPrefab::IconSprite("coin"));
    Button* free = UiKit::PushButton(scene, "FreeUpgrade", row, UiKit::Centre({300.0f, 0.0f}, {200.0f, 120.0f}),
                                     Colours::kPadFill, HudPrefab::kUpgradeFree);
    Translated(UiKit::Label(scene, "Caption", &free->gameObject(), UiKit::Stretch(), "FREE", 44));
    // Added after the buttons so that it lies over them. It is left showing, so a row starts
    // locked until something hides this overlay.
    Image* lock = UiKit::Picture(scene, "Lock", row, UiKit::Stretch(), Colours::kShadow);  // blocks presses
    // Where the equipped tick goes: a locked weapon cannot be equipped, and no text lies there.
    UiKit::Picture(scene, "Icon", &lock->gameObject(), UiKit::Centre({-465.0f, 0.0f}, {70.0f, 70.0f}), Colours::kWhite,
                   LabelPrefab::IconSprite("lock"));
    // Added after the lock, so the level is drawn over the overlay and not dimmed by it.
    UiKit::Label(scene, "Level", row, UiKit::Centre({-300.0f, -50.0f}, {260.0f, 40.0f}), "LVL1", 32);
}

void PopUps(Scene& scene, HudPrefab::Parts& parts) {
    // Built after the panels, so a pop-up lies over an open shop. The dimming picture belongs to
    // this shared parent, which leaves the offers as children 0 to 2 of RewardedVideos.
    parts.popUps = UiKit::Element(scene, "PopUps", parts.root, UiKit::Stretch());
    UiKit::Picture(scene, "Dim", parts.popUps, UiKit::Stretch(), Colours::kShadow);
    parts.rewardedVideos = UiKit::Element(scene, "RewardedVideos", parts.popUps, UiKit::Stretch());
    const char* offers[] = {"MAGNET", "SHIELD", "FREEZE"};
    const char* about[] = {"Coins fly to you from twice as far for 30 s", "Zombie blows do no harm for 30 s",
                           "Freeze for 30 s"};
    const char* offerIcons[] = {"magnet", "shield", "snowflake"};
    // One index joins the title, text, icon and both button slots of an offer, so the three lists
    // must keep the same order.
    for (int i = 0; i < 3; ++i) {
        GameObject* offer = Panel(scene, offers[i], parts.rewardedVideos, offers[i], {800.0f, 700.0f});
        UiKit::Picture(scene, "Icon", offer, UiKit::Centre({0.0f, 140.0f}, {150.0f, 150.0f}), Colours::kWhite,
                       LabelPrefab::IconSprite(offerIcons[i]));
        Translated(UiKit::Label(scene, "About", offer, UiKit::Centre({0.0f, 0.0f}, {740.0f, 160.0f}), about[i], 52));
        Button* watch = UiKit::PushButton(scene, "Watch", offer, UiKit::Centre({0.0f, -180.0f}, {620.0f, 160.0f}),
                                          Colours::kPadFill, "ButtonAd");
        Translated(UiKit::Label(scene, "Caption", &watch->gameObject(), UiKit::Stretch(), "WATCH AD", 52));
        parts.offerWatch[static_cast<size_t>(i)] = watch;
        parts.offerClose[static_cast<size_t>(i)] = CloseButton(scene, offer);
    }
    parts.rewardedVideos->SetActive(false);
    parts.tutorials = UiKit::Element(scene, "Tutorials", parts.popUps, UiKit::Stretch());
    const char* titles[] = {"SOLDIERS", "BUILDERS", "MINERS"};
    const char* cards[] = {"HIRE SOLDIERS TO FIGHT", "HIRE BUILDERS FOR WALLS", "HIRE MINERS FOR GEMS"};
    for (int i = 0; i < 3; ++i) {
        // The object is named by number and the title comes from its own list. The temporary name
        // lives only until Panel returns.
        GameObject* card =
            Panel(scene, ("Card" + std::to_string(i)).c_str(), parts.tutorials, titles[i], {900.0f, 600.0f});
        Translated(UiKit::Label(scene, "About", card, UiKit::Centre({0.0f, -40.0f}, {840.0f, 260.0f}), cards[i], 60));
        parts.cardClose[static_cast<size_t>(i)] = CloseButton(scene, card);
    }
    // Cards, this group and the shared parent are each hidden separately, so all three must be
    // shown for a card to appear.
    parts.tutorials->SetActive(false);
    parts.popUps->SetActive(false);
}

}  // namespace

// Bar 0 is the hero's and bar i + 1 belongs to hostage i, while help text i belongs to hostage i.
// Ten hostages therefore need 11 bars and 10 help texts. A count of zero builds none.
HudPrefab::Parts HudPrefab::Build(Scene& scene, int healthBars, int helpTexts) {
    Parts parts;
    parts.root = UiKit::Element(scene, "HUD", nullptr, UiKit::Stretch());
    auto* canvas = parts.root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpace;
    canvas->screenMatch = Canvas::ScreenMatch::Expand;

    parts.resources = UiKit::Element(scene, "Resources", parts.root, UiKit::Stretch());
    // The plates are 100 high and 120 apart, so 20 stay free between them. Their order makes money
    // child 0, gems child 1 and health child 2.
    Counter(scene, "Money", parts.resources, -90.0f, Colours::kCoin, "coin");
    Counter(scene, "Gems", parts.resources, -210.0f, Colours::kGem, "gem");
    // A bare plate without flyers, since nothing flies to the health counter.
    GameObject* health = Plate(scene, "Health", parts.resources, -330.0f, Colours::kHealth, "heart");
    parts.heroHealth = health->GetChild(0)->GetComponent<Text>();

    parts.healthBars = UiKit::Element(scene, "HealthBars", parts.root, UiKit::Stretch());
    for (int i = 0; i < healthBars; ++i) HealthBar(scene, parts.healthBars, i);
    parts.helpTexts = UiKit::Element(scene, "HelpTexts", parts.root, UiKit::Stretch());
    for (int i = 0; i < helpTexts; ++i) {
        Text* help = UiKit::OverTheWorld(Translated(UiKit::Label(scene, "Help" + std::to_string(i), parts.helpTexts,
                                                                 UiKit::Centre({}, {200.0f, 70.0f}), "HELP!", 48)));
        help->gameObject().SetActive(false);
    }

    parts.joystick = &UiKit::Picture(scene, "Joystick", parts.root, UiKit::Centre({}, {360.0f, 360.0f}),
                                     Colours::kShadow, "JoystickBase")
                          ->gameObject();
    parts.knob = &UiKit::Picture(scene, "Knob", parts.joystick, UiKit::Centre({}, {160.0f, 160.0f}), Colours::kWhite,
                                 "JoystickKnob")
                      ->gameObject();
    // Neither base nor knob catches touches, so the stick does not block the finger that moves it.
    parts.joystick->GetComponent<Image>()->raycastTarget = false;
    parts.knob->GetComponent<Image>()->raycastTarget = false;
    parts.joystick->SetActive(false);

    parts.settingsButton = UiKit::PushButton(scene, "SettingsButton", parts.root,
                                             TopRight({-90.0f, -90.0f}, {120.0f, 120.0f}), Colours::kPlate, "Gear");
    // The icon lets the press through to the button's own picture beneath it.
    UiKit::Picture(scene, "Icon", &parts.settingsButton->gameObject(), UiKit::Centre({}, {96.0f, 96.0f}),
                   Colours::kWhite, LabelPrefab::IconSprite("gear"))
        ->raycastTarget = false;
    Banner(scene, parts);
    parts.adBreak = UiKit::Element(scene, "AdBreak", parts.root, UiKit::Centre({0.0f, 500.0f}, {900.0f, 300.0f}));
    parts.cup = &UiKit::Picture(scene, "Cup", parts.adBreak, UiKit::Centre({0.0f, 60.0f}, {160.0f, 160.0f}),
                                Colours::kCoin, LabelPrefab::IconSprite("coin"))
                     ->gameObject();
    parts.adBreakText = &Translated(UiKit::Label(scene, "AdBreakText", parts.adBreak,
                                                 UiKit::Centre({0.0f, -90.0f}, {900.0f, 100.0f}), "AD BREAK", 72))
                             ->gameObject();
    parts.adBreak->SetActive(false);
    // Small, under the settings button: out of play's way and clear of the ad banner.
    // Over the world, with any ground (or the fog) behind it.
    parts.fps = UiKit::OverTheWorld(UiKit::Label(
        scene, "Fps", parts.root, TopRight({-100.0f, -185.0f}, {180.0f, 40.0f}), "", 28, TextAnchor::MiddleRight));

    // From here on the order of building is the order of covering: panels, pop-ups, notes, then
    // the loading cover.
    parts.panels = UiKit::Element(scene, "Panels", parts.root, UiKit::Stretch());
    UiKit::Picture(scene, "Dim", parts.panels, UiKit::Stretch(), Colours::kShadow);
    parts.settingsBG = Panel(scene, "SettingsBG", parts.panels, "SETTINGS", {900.0f, 800.0f});
    // Sprite, knob position and word are three separate marks of one state. All start as on, and a
    // flip has to change them together.
    parts.soundImage = Toggle(scene, "Sound", parts.settingsBG, 100.0f, kSoundOn);
    parts.hapticImage = Toggle(scene, "Haptics", parts.settingsBG, -100.0f, kHapticOn);
    parts.soundState = SwitchState(scene, "SoundState", parts.settingsBG, 100.0f);
    parts.hapticState = SwitchState(scene, "HapticState", parts.settingsBG, -100.0f);
    parts.settingsClose = CloseButton(scene, parts.settingsBG);
    PlayerShop(scene, parts);
    parts.weaponShop = Panel(scene, "WeaponShop", parts.panels, "WEAPONS", {1000.0f, 1300.0f});
    parts.weaponRows = UiKit::Element(scene, "Rows", parts.weaponShop, UiKit::Stretch());
    for (int i = 0; i < kWeaponRows; ++i) WeaponRow(scene, parts.weaponRows, i);
    parts.weaponShopClose = CloseButton(scene, parts.weaponShop);
    // Centred 220 above the bottom edge and 60 high, so it starts at 190, which is 20 over the
    // banner. At a screen height of 1920 the weapon shop ends at 310, well above the hint.
    Translated(UiKit::Label(scene, "CloseHint", parts.panels,
                            {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kAboveTheAdBanner}, {1000.0f, 60.0f}},
                            "TAP AT THE TOP OR BOTTOM TO CLOSE", 40));
    parts.panels->SetActive(false);
    PopUps(scene, parts);
    Notes(scene, parts);

    // Built last to lie over everything else, and left showing so that it covers the first frames.
    parts.loadingPanel =
        &UiKit::Picture(scene, "LoadingPanel", parts.root, UiKit::Stretch(), Colours::kPanel)->gameObject();
    UiKit::Label(scene, "Title", parts.loadingPanel, UiKit::Centre({0.0f, 100.0f}, {1000.0f, 200.0f}), "HOLDOUT", 160);
    Translated(UiKit::Label(scene, "Loading", parts.loadingPanel, UiKit::Centre({0.0f, -150.0f}, {800.0f, 100.0f}),
                            "LOADING...", 64));
    return parts;
}
