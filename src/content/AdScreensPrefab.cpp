/*
 * Builds the widgets of the ad screens and the consent dialog in code and hands pointers to them
 * to the components that drive them. `Build` makes the ad canvas first, filling `AdsManager` and
 * `AdPlaceholderView`, then adds a `GdprManager` to `root`, fills it from the consent canvas and
 * links it back to the `AdsManager`. Fixed captions of the ad canvas go through
 * `UiKit::Translated`, while those of the consent dialog are collected in `gdpr.texts`. Apart from
 * the look of the switches, no behaviour is attached here: a button does nothing until its holder
 * listens to it.
 */
#include "content/AdScreensPrefab.h"

#include "content/Colours.h"
#include "content/UiKit.h"
#include "frame/SwitchLook.h"
#include "frame/ads/AdPlaceholderView.h"
#include "frame/ads/AdsManager.h"
#include "frame/ads/GdprManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using Orvane::Playkit::AdPlaceholderView;
using Orvane::Playkit::AdsManager;
using Orvane::Playkit::GdprManager;
using Orvane::Playkit::SwitchLook;

namespace {

constexpr glm::vec4 kDark{0.15f, 0.15f, 0.18f, 1.0f};
// Green marks the choice that gives or confirms consent; `kQuiet` marks the way round it ("No",
// "Choose for myself", "Back") and the hint on the ad card.
constexpr glm::vec4 kAccept{0.20f, 0.70f, 0.35f, 1.0f};
constexpr glm::vec4 kQuiet{0.55f, 0.57f, 0.62f, 1.0f};
constexpr glm::vec4 kAdBackground{0.16f, 0.10f, 0.28f, 1.0f};
constexpr glm::vec4 kAdCard{0.98f, 0.95f, 0.84f, 1.0f};
constexpr glm::vec4 kAdBadge{1.00f, 0.80f, 0.10f, 1.0f};
constexpr float kBannerHeight = 170.0f;

// Makes a canvas that fills `root`. The ads pass 30 and the consent dialog 20, so an ad sorts
// above the dialog when both are up.
GameObject* NewCanvas(Scene& scene, const char* name, GameObject* root, int order) {
    GameObject* canvas = UiKit::Element(scene, name, root, UiKit::Stretch());
    auto* screen = canvas->AddComponent<Canvas>();
    screen->sortingOrder = order;
    screen->screenMatch = Canvas::ScreenMatch::Expand;
    return canvas;
}

// The caption is a `Text` on a child stretched over the button. Callers get it back with
// `GetComponentInChildren<Text>()`, so it has to stay below the button. An empty caption still
// creates the child, which leaves a text to fill in later.
Button* LabelledButton(Scene& scene, const char* name, GameObject* parent, const UiKit::Place& place, glm::vec4 colour,
                       const char* caption, int size = 48) {
    Button* button = UiKit::PushButton(scene, name, parent, place, colour, "Button");
    UiKit::Label(scene, "Caption", &button->gameObject(), UiKit::Stretch(), caption, size);
    return button;
}

// A button of the consent dialog, whose caption the dialog translates with its other texts.
Button* ConsentButton(Scene& scene, const char* name, GameObject* page, const UiKit::Place& place, glm::vec4 colour,
                      const char* caption, int size, GdprManager& gdpr) {
    Button* button = LabelledButton(scene, name, page, place, colour, caption, size);
    // `LabelledButton` has just made the caption, so the lookup finds it. The entries of
    // `gdpr.texts` therefore stand in the order in which the dialog is built.
    gdpr.texts.push_back(button->gameObject().GetComponentInChildren<Text>());
    return button;
}

// Shares the widgets between two owners: the backdrop, the overlay and the loader go to `ads`, the
// banner's button and text to `view`. Unlike the card and the debugger panel, neither the banner
// nor the overlay is deactivated here.
void BuildBannerAndOverlay(Scene& scene, GameObject* canvas, AdsManager& ads, AdPlaceholderView& view) {
    // The anchors span the full bottom edge, so the width follows the canvas and the size adds 0
    // to it. A place gives the centre of the element: at y 85 with a height of 170 the strip
    // reaches from 0 to 170, flush with the edge. Keep the half height if `kBannerHeight` changes.
    const UiKit::Place bottom{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBannerHeight / 2.0f}, {0.0f, kBannerHeight}};
    ads.iBanner = UiKit::Picture(scene, "BannerBackdrop", canvas, bottom, kDark);
    Button* banner = UiKit::PushButton(scene, "Banner", &ads.iBanner->gameObject(),
                                       UiKit::Centre({0.0f, 0.0f}, {1040.0f, 140.0f}), kAdCard);
    view.bBanner = banner;
    view.tBanner = UiKit::Label(scene, "Text", &banner->gameObject(), UiKit::Stretch(), "", 40);
    view.tBanner->color = kDark;

    ads.iInterstitial = UiKit::Picture(scene, "AdOverlay", canvas, UiKit::Stretch(), glm::vec4(0.0f, 0.0f, 0.0f, 0.8f));
    UiKit::Translated(UiKit::Label(scene, "Text", &ads.iInterstitial->gameObject(),
                                   UiKit::Centre({0.0f, -200.0f}, {1000.0f, 100.0f}), "Advertisement", 64));
    Image* loader = UiKit::Picture(scene, "Loader", &ads.iInterstitial->gameObject(),
                                   UiKit::Centre({0.0f, 60.0f}, {220.0f, 220.0f}), Colours::kWhite, "Circle");
    // Filled to three quarters, the circle keeps a visible gap; a full one would look the same at
    // every angle. It is no raycast target, so pointer hits pass it by.
    loader->type = Image::Type::Filled;
    loader->SetFillAmount(0.75f);
    loader->raycastTarget = false;
    ads.iLoader = loader;
}

// The background fills the canvas and carries two separate buttons: the face, with the badge and
// texts as its children, and the close button. The close button hangs on `card` and not on the
// face, so the two presses stay apart. Title and countdown start empty and are reached through
// `view`.
void BuildAdCard(Scene& scene, GameObject* canvas, AdPlaceholderView& view) {
    GameObject* card = &UiKit::Picture(scene, "AdCard", canvas, UiKit::Stretch(), kAdBackground)->gameObject();
    view.card = card;
    Button* face = UiKit::PushButton(scene, "Face", card, UiKit::Centre({0.0f, -40.0f}, {900.0f, 1250.0f}), kAdCard);
    view.bCard = face;
    GameObject* faceObject = &face->gameObject();
    UiKit::Picture(scene, "Badge", faceObject, UiKit::Centre({0.0f, 420.0f}, {420.0f, 260.0f}), kAdBadge, "Button");
    Text* badge = UiKit::Label(scene, "AD", faceObject, UiKit::Centre({0.0f, 420.0f}, {420.0f, 260.0f}), "AD", 200);
    badge->color = kDark;
    view.tTitle = UiKit::Label(scene, "Title", faceObject, UiKit::Centre({0.0f, 110.0f}, {860.0f, 200.0f}), "", 56);
    view.tTitle->color = kDark;
    view.tCountdown =
        UiKit::Label(scene, "Countdown", faceObject, UiKit::Centre({0.0f, -180.0f}, {860.0f, 160.0f}), "", 96);
    view.tCountdown->color = kAdBackground;
    Text* hint = UiKit::Translated(
        UiKit::Label(scene, "Hint", faceObject, UiKit::Centre({0.0f, -460.0f}, {860.0f, 120.0f}),
                     "A placeholder of the simulated ad network\nPress the card to visit the advertiser", 34));
    hint->color = kQuiet;
    // Held in the card's top right corner, so that it stays on screen whatever the window's shape.
    const UiKit::Place topRight{{1.0f, 1.0f}, {1.0f, 1.0f}, {-300.0f, -100.0f}, {520.0f, 120.0f}};
    // The place is measured from the corner: the centre at (-300, -100) with a size of 520 by 120
    // leaves a margin of 40 on the right (300 - 260) and at the top (100 - 60). The caption is
    // empty and handed over as `tClose`, so it is not passed through `UiKit::Translated` as the
    // debugger's "Close" is.
    view.bClose = LabelledButton(scene, "Close", card, topRight, kDark, "", 40);
    view.tClose = view.bClose->gameObject().GetComponentInChildren<Text>();
    card->SetActive(false);
}

// The panel shows its content in one multi-line text, aligned to the upper left so that lines grow
// downwards from a fixed start. Its close button is anchored to the bottom edge and its caption is
// fixed, hence translated here. The panel starts inactive.
void BuildDebugger(Scene& scene, GameObject* canvas, AdPlaceholderView& view) {
    GameObject* panel =
        &UiKit::Picture(scene, "MediationDebugger", canvas, UiKit::Stretch(), Colours::kPanel)->gameObject();
    view.debugger = panel;
    UiKit::Translated(UiKit::Label(scene, "Title", panel, UiKit::Centre({0.0f, 820.0f}, {1000.0f, 110.0f}),
                                   "Mediation debugger", 72));
    view.tDebugger = UiKit::Label(scene, "Lines", panel, UiKit::Centre({0.0f, 60.0f}, {960.0f, 1300.0f}), "", 44,
                                  TextAnchor::UpperLeft);
    const UiKit::Place bottom{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 180.0f}, {500.0f, 130.0f}};
    view.bDebuggerClose = LabelledButton(scene, "Close", panel, bottom, Colours::kButton, "Close");
    UiKit::Translated(view.bDebuggerClose->gameObject().GetComponentInChildren<Text>());
    panel->SetActive(false);
}

// One page of the consent dialog: a panel with a title and a text that may name the game.
GameObject* Page(Scene& scene, const char* name, GameObject* dialog, GdprManager& gdpr, const char* title,
                 const char* text, float textY = 400.0f) {
    GameObject* page =
        &UiKit::Picture(scene, name, dialog, UiKit::Centre({}, {960.0f, 1560.0f}), Colours::kPanel)->gameObject();
    // Title and text are registered with the `[GAME]` marker still in them; the name for it is
    // stored separately in `gdpr.productName`. A text left out of `gdpr.texts` would miss whatever
    // the dialog does to the others.
    gdpr.texts.push_back(
        UiKit::Label(scene, "Title", page, UiKit::Centre({0.0f, 660.0f}, {900.0f, 120.0f}), title, 72));
    gdpr.texts.push_back(UiKit::Label(scene, "Text", page, UiKit::Centre({0.0f, textY}, {900.0f, 360.0f}), text, 40));
    return page;
}

// Lays out one row of a page: the caption spans x -430 to 170 and the track 220 to 440, which
// leaves a gap of 50. The `Toggle` sits on the same object as the `SwitchLook`, and the caption is
// registered with the dialog's other texts.
Toggle* Switch(Scene& scene, const char* name, GameObject* page, float y, const char* caption, GdprManager& gdpr) {
    gdpr.texts.push_back(UiKit::Label(scene, "Caption", page, UiKit::Centre({-130.0f, y}, {600.0f, 110.0f}), caption,
                                      40, TextAnchor::MiddleLeft));
    SwitchLook* look = UiKit::SwitchTrack(scene, name, page, UiKit::Centre({330.0f, y}, {220.0f, 110.0f}));
    auto* toggle = look->gameObject().AddComponent<Toggle>();
    // The listener keeps a `Ref` and tests it before use, so a change reported after the look is
    // gone does nothing.
    const Ref<SwitchLook> lookRef(look);
    toggle->onValueChanged.AddListener([lookRef](bool on) {
        if (lookRef) lookRef->Show(on);
    });
    return toggle;
}

// Builds the three pages on top of each other in the same central place and leaves all of them
// active; `gdpr.step1` to `step3` are the handles for showing one at a time. The dimming picture
// is created before the pages so that it lies behind them.
void BuildConsent(Scene& scene, GameObject* root, GdprManager& gdpr) {
    GameObject* dialog = NewCanvas(scene, "ConsentDialog", root, AdScreensPrefab::kConsentSortingOrder);
    UiKit::Picture(scene, "Dim", dialog, UiKit::Stretch(), glm::vec4(0.0f, 0.0f, 0.0f, 0.7f));
    gdpr.canvas = dialog;
    gdpr.productName = AdScreensPrefab::kProductName;

    GameObject* step1 = Page(scene, "Step1", dialog, gdpr, "Your privacy",
                             "[GAME] and its partners use data\nfrom this device to choose the ads\n"
                             "you see and to learn how [GAME]\nis played.\n\nDo you accept?");
    gdpr.bS1Accept = ConsentButton(scene, "Accept", step1, UiKit::Centre({0.0f, -420.0f}, {760.0f, 150.0f}), kAccept,
                                   "Accept all", 56, gdpr);
    gdpr.bS1No =
        ConsentButton(scene, "No", step1, UiKit::Centre({0.0f, -610.0f}, {760.0f, 130.0f}), kQuiet, "No", 48, gdpr);

    GameObject* step2 = Page(scene, "Step2", dialog, gdpr, "Are you sure?",
                             "Without your consent [GAME] still\nshows ads, but they are not\nchosen for you.\n\n"
                             "You can change your mind at any\ntime in the settings.");
    gdpr.bS2Accept = ConsentButton(scene, "Accept", step2, UiKit::Centre({0.0f, -420.0f}, {760.0f, 150.0f}), kAccept,
                                   "Accept all", 56, gdpr);
    gdpr.bS2Next = ConsentButton(scene, "Next", step2, UiKit::Centre({0.0f, -610.0f}, {760.0f, 130.0f}), kQuiet,
                                 "Choose for myself", 48, gdpr);

    // The text is raised from the default 400 to 530 because the switches, the partner grid and
    // two buttons have to fit below it.
    GameObject* step3 =
        Page(scene, "Step3", dialog, gdpr, "Your choices", "Choose what [GAME] may do\nwith your data.", 530.0f);
    gdpr.togAnalytics = Switch(scene, "Analytics", step3, 390.0f, "Help improve [GAME]", gdpr);
    gdpr.togAds = Switch(scene, "Ads", step3, 260.0f, "Personalised ads", gdpr);
    gdpr.texts.push_back(
        UiKit::Label(scene, "Partners", step3, UiKit::Centre({0.0f, 170.0f}, {900.0f, 70.0f}), "Our partners", 40));
    GameObject* grid = UiKit::Element(scene, "Partners", step3, UiKit::Centre({0.0f, -130.0f}, {900.0f, 500.0f}));
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Three cells of 290 with two gaps of 15 make 900, exactly the width of the grid. In height,
    // five rows take 5 * 84 + 4 * 14 = 476 of the 500, so a sixth row, and with it a sixteenth
    // partner, would run out of the area.
    layout->columns = 3;
    layout->cellSize = {290.0f, 84.0f};
    layout->spacing = {15.0f, 14.0f};
    gdpr.gridPrivacies = grid;
    Button* partner =
        LabelledButton(scene, "Partner", grid, UiKit::Centre({}, {290.0f, 84.0f}), Colours::kButton, "", 28);
    // One button of the cell's size is left inactive in the grid and handed over as `pfBPrivacy`.
    // Its caption is empty and, unlike the others of the dialog, not in `gdpr.texts`.
    partner->gameObject().SetActive(false);
    gdpr.pfBPrivacy = partner;
    gdpr.bS3Accept = ConsentButton(scene, "Confirm", step3, UiKit::Centre({0.0f, -480.0f}, {760.0f, 140.0f}), kAccept,
                                   "Confirm my choices", 52, gdpr);
    gdpr.bS3Back =
        ConsentButton(scene, "Back", step3, UiKit::Centre({0.0f, -640.0f}, {760.0f, 120.0f}), kQuiet, "Back", 44, gdpr);
    gdpr.step1 = step1;
    gdpr.step2 = step2;
    gdpr.step3 = step3;
}

}  // namespace

// `root` must already carry an `AdsManager`, which is dereferenced without a check, whereas the
// `GdprManager` is added here. Nothing looks for an earlier build, so call this once per `root`.
void AdScreensPrefab::Build(Scene& scene, GameObject* root) {
    auto* ads = root->GetComponent<AdsManager>();
    GameObject* canvas = NewCanvas(scene, "AdCanvas", root, kAdsSortingOrder);
    auto* view = canvas->AddComponent<AdPlaceholderView>();
    view->ads = ads;
    BuildBannerAndOverlay(scene, canvas, *ads, *view);
    BuildAdCard(scene, canvas, *view);
    BuildDebugger(scene, canvas, *view);

    auto* gdpr = root->AddComponent<GdprManager>();
    BuildConsent(scene, root, *gdpr);
    ads->gdprManager = gdpr;
}
