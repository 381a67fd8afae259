/*
 * Lays out the frame's settings screen and no-network overlay in code on one shared canvas. Each
 * builder creates its pictures, labels and buttons, then hands the ones that must react or change
 * to the screen's manager through its fields. Positions are offsets from the parent's centre with
 * y upward, so a box's edges lie half its size to either side of its centre. Captions that follow
 * the language go through `UiKit::Translated`; texts such as the language name and the version do
 * not.
 */
#include "content/FrameScreensPrefab.h"

#include "content/Colours.h"
#include "content/UiKit.h"
#include "frame/NoInternetManager.h"
#include "frame/SettingManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Orvane::Playkit::NoInternetManager;
using Orvane::Playkit::SettingManager;

namespace {

constexpr glm::vec4 kDarkText{0.15f, 0.15f, 0.18f, 1.0f};
// The shared panel colour has alpha 0.92, so its three colour values are copied here with alpha 1.
constexpr glm::vec4 kOpaquePanel{Colours::kPanel.x, Colours::kPanel.y, Colours::kPanel.z, 1.0f};

// A switch of the settings screen: a white button (grey when off) with a dark caption and the
// switch's track at its right end.
Button* Switch(Scene& scene, const char* name, GameObject* group, float y, const char* caption) {
    Button* button =
        UiKit::PushButton(scene, name, group, UiKit::Centre({0.0f, y}, {700.0f, 130.0f}), Colours::kWhite, "Button");
    // The caption spans x -320 to 100 and the track 130 to 320, which leaves 30 units between them
    // and 30 at each end of the 700-wide button.
    UiKit::Translated(UiKit::Label(scene, "Caption", &button->gameObject(),
                                   UiKit::Centre({-110.0f, 0.0f}, {420.0f, 130.0f}), caption, 56,
                                   TextAnchor::MiddleLeft))
        ->color = kDarkText;
    UiKit::SwitchTrack(scene, "Switch", &button->gameObject(), UiKit::Centre({225.0f, 0.0f}, {190.0f, 90.0f}));
    return button;
}

void BuildSettings(Scene& scene, GameObject* canvas) {
    GameObject* screen = UiKit::Element(scene, "Settings", canvas, UiKit::Stretch());
    UiKit::Picture(scene, "Dim", screen, UiKit::Stretch(), Colours::kShadow);
    // Opaque: the game's own settings panel lies beneath, and its switches must not show through
    // as if they were this screen's.
    GameObject* panel =
        &UiKit::Picture(scene, "Panel", screen, UiKit::Centre({}, {900.0f, 1300.0f}), kOpaquePanel)->gameObject();
    // Shifted left to clear the close button: the title's box ends at x = 310 and the button's
    // begins at 315.
    UiKit::Translated(
        UiKit::Label(scene, "Title", panel, UiKit::Centre({-40.0f, 540.0f}, {700.0f, 110.0f}), "SETTINGS", 68));

    SettingManager* settings = screen->AddComponent<SettingManager>();
    settings->bClose =
        UiKit::PushButton(scene, "Close", panel, UiKit::Centre({370.0f, 560.0f}, {110.0f, 110.0f}), Colours::kHealth);
    UiKit::Label(scene, "X", &settings->bClose->gameObject(), UiKit::Stretch(), "X", 64);

    GameObject* group = UiKit::Element(scene, "Buttons", panel, UiKit::Centre({0.0f, 120.0f}, {800.0f, 700.0f}));
    settings->panelBts = group;
    // The four rows, language included, are 170 apart and 130 high, leaving gaps of 40. The top
    // row reaches y = 320, inside the group's upper edge at 350.
    settings->bSoundEffect = Switch(scene, "SoundEffect", group, 255.0f, "Effects");
    settings->bSoundMusic = Switch(scene, "SoundMusic", group, 85.0f, "Music");
    settings->bVibration = Switch(scene, "Vibration", group, -85.0f, "Haptics");
    Button* lang =
        UiKit::PushButton(scene, "Language", group, UiKit::Centre({0.0f, -255.0f}, {700.0f, 130.0f}), Colours::kButton);
    UiKit::Translated(UiKit::Label(scene, "Caption", &lang->gameObject(),
                                   UiKit::Centre({-110.0f, 0.0f}, {420.0f, 130.0f}), "Language", 56,
                                   TextAnchor::MiddleLeft));
    // Handed to the manager as `tLang`; "English" is only its starting text.
    settings->tLang = UiKit::Label(scene, "Code", &lang->gameObject(), UiKit::Centre({205.0f, 0.0f}, {270.0f, 130.0f}),
                                   "English", 48);
    settings->bLang = lang;

    settings->bDataPrivacy = UiKit::PushButton(
        scene, "DataPrivacy", panel, UiKit::Centre({0.0f, -400.0f}, {760.0f, 120.0f}), Colours::kButton, "Button");
    UiKit::Translated(
        UiKit::Label(scene, "Caption", &settings->bDataPrivacy->gameObject(), UiKit::Stretch(), "DATA PRIVACY", 44));

    // The game's word on its own sound effects, which this screen's switches do not hold.
    settings->tGameNote = UiKit::Translated(
        UiKit::Label(scene, "GameNote", panel, UiKit::Centre({0.0f, -270.0f}, {820.0f, 140.0f}), "", 34));
    // Starts empty and hidden. Its box fills the space from y = -200, the bottom of the language
    // row, to -340, the top of the privacy button, so a taller note would overlap one of them.
    settings->tGameNote->gameObject().SetActive(false);

    settings->tVersion = UiKit::Label(scene, "Version", panel, UiKit::Centre({0.0f, -560.0f}, {820.0f, 70.0f}), "", 36);
    // A fully transparent button over the version text, 10 units taller above and below, so that
    // the text can be tapped without looking like a button.
    settings->bVersion =
        UiKit::PushButton(scene, "VersionTap", panel, UiKit::Centre({0.0f, -560.0f}, {820.0f, 90.0f}), glm::vec4(0.0f));
    // Hidden only after its parts are built and the manager's fields are set.
    screen->SetActive(false);
}

void BuildNoInternet(Scene& scene, GameObject* canvas, GameObject* root) {
    // Opaque, and a raycast target: it covers the screen and takes the presses while shown.
    GameObject* overlay =
        &UiKit::Picture(scene, "NoInternet", canvas, UiKit::Stretch(), glm::vec4(0.08f, 0.09f, 0.12f, 1.0f))
             ->gameObject();
    UiKit::Picture(scene, "Icon", overlay, UiKit::Centre({0.0f, 300.0f}, {220.0f, 220.0f}), Colours::kHealth, "Circle");
    UiKit::Label(scene, "Mark", overlay, UiKit::Centre({0.0f, 300.0f}, {220.0f, 220.0f}), "!", 160);
    UiKit::Translated(
        UiKit::Label(scene, "Title", overlay, UiKit::Centre({0.0f, 60.0f}, {1000.0f, 140.0f}), "NO INTERNET", 100));
    UiKit::Translated(UiKit::Label(scene, "Text", overlay, UiKit::Centre({0.0f, -90.0f}, {1040.0f, 160.0f}),
                                   "Check your connection to keep playing.", 36));
    // The manager sits on the root rather than on the overlay it controls, so hiding the overlay
    // does not switch off the manager as well.
    root->AddComponent<NoInternetManager>()->canvas = overlay;
}

}  // namespace

void FrameScreensPrefab::Build(Scene& scene, GameObject* root) {
    GameObject* canvas = UiKit::Element(scene, "FrameCanvas", root, UiKit::Stretch());
    auto* screen = canvas->AddComponent<Canvas>();
    screen->sortingOrder = kSortingOrder;
    screen->screenMatch = Canvas::ScreenMatch::Expand;
    BuildSettings(scene, canvas);
    // Built second, so the overlay is the later child of the canvas and lies over the settings
    // screen, just as the panel lies over the dimming picture made before it.
    BuildNoInternet(scene, canvas, root);
}
