/*
 * Drives the three-page consent dialog through its buttons and switches and checks what accepting
 * or refusing stores, tells the ad network and does to the banner and interstitials. A shared
 * fixture opens the dialog over a visible banner, and shownStep() gives the page on screen, or 0
 * once it is closed. Button events are invoked directly, except where a scripted finger taps
 * Confirm through the input system. The partner list and the game's name in the texts are checked
 * as well.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "frame/OVDataManager.h"
#include "frame/SettingManager.h"
#include "frame/ads/GdprManager.h"
#include "frame/support/AdsLaunch.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using Orvane::Playkit::AdsManager;
using Orvane::Playkit::GdprManager;

class ConsentDialog : public testing::Test {
protected:
    void SetUp() override {
        launch.StartUp();
        // The banner is shown before the dialog opens, so a hidden banner afterwards can only be
        // the dialog's doing.
        launch.ads().HideBanner(false);
        launch.ads().DisplayGDPR();
    }
    GdprManager& gdpr() { return *launch.ads().gdprManager; }
    const Orvane::Playkit::OVDataManager& data() { return *launch.launch().frame().dataManager; }
    // Skips the pointer and hit testing, so it would also fire a button of a page that is not on
    // screen; check shownStep() where the page matters.
    void Press(const Ref<Button>& button) { button->onClick.Invoke(); }

    AdsLaunch launch;
};

TEST_F(ConsentDialog, OpensOnPageOneWithTheBannerPutAway) {
    EXPECT_EQ(gdpr().shownStep(), 1);
    EXPECT_TRUE(launch.ads().bannerHidden());
}

struct AcceptCase {
    const char* name;
    std::vector<int> path;  // presses before the accept: 1 = page 1 "no", 2 = page 2 "next", 3 = page 3 "back"
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.path.size() << " presses before accepting"; }

class AcceptAll : public ConsentDialog, public testing::WithParamInterface<AcceptCase> {};

TEST_P(AcceptAll, StoresBothConsentsWhateverTheSwitchesShowAndBringsTheBannerBack) {
    // Both choices start as refused, so the two true values below can only come from the accept
    // button.
    data().SetGdprAds(false);
    data().SetGdprAnalytics(false);
    // For {1, 2, 3} the pages go 1, 2, 3 and back to 2, so shownStep() is 2 and the next line
    // picks bS2Accept; with an empty path the dialog is still on page 1 and bS1Accept is pressed.
    for (int press : GetParam().path) Press(press == 1 ? gdpr().bS1No : press == 2 ? gdpr().bS2Next : gdpr().bS3Back);
    Press(gdpr().shownStep() == 1 ? gdpr().bS1Accept : gdpr().bS2Accept);
    EXPECT_EQ(gdpr().shownStep(), 0);
    EXPECT_TRUE(data().GetGdprAds());
    EXPECT_TRUE(data().GetGdprAnalytics());
    EXPECT_EQ(launch.network().hasUserConsent(), true);
    EXPECT_FALSE(launch.ads().bannerHidden());
}

INSTANTIATE_TEST_SUITE_P(Paths, AcceptAll,
                         testing::Values(AcceptCase{"OnPageOne", {}}, AcceptCase{"OnPageTwo", {1}},
                                         AcceptCase{"BackFromPageThree", {1, 2, 3}}),
                         [](const testing::TestParamInfo<AcceptCase>& param) { return param.param.name; });

TEST_F(ConsentDialog, PageThreeShowsTheStoredChoicesAndRefusingBothReachesTheNetwork) {
    data().SetGdprAnalytics(false);
    launch.ads().DisplayGDPR();  // opened again: the switches are read afresh
    Press(gdpr().bS1No);
    Press(gdpr().bS2Next);
    EXPECT_EQ(gdpr().shownStep(), 3);
    EXPECT_FALSE(gdpr().togAnalytics->isOn());
    EXPECT_TRUE(gdpr().togAds->isOn()) << "a fresh install consents to ads";
    // Only the ads switch is turned; analytics is already off from the stored choice, so Confirm
    // has to keep the untouched switch as well as save the changed one.
    gdpr().togAds->SetIsOn(false);
    Press(gdpr().bS3Accept);
    EXPECT_EQ(gdpr().shownStep(), 0);
    EXPECT_FALSE(data().GetGdprAds());
    EXPECT_FALSE(data().GetGdprAnalytics());
    EXPECT_EQ(launch.network().hasUserConsent(), false);
}

// Confirm, pressed with a finger over the settings screen beneath (whose data-privacy button
// lies under Confirm's upper edge), closes the dialog at the first tap and keeps it closed.
class ConfirmTap : public ConsentDialog, public testing::WithParamInterface<float> {};

TEST_P(ConfirmTap, ClosesTheDialogAtTheFirstTap) {
    ScriptedInput finger;
    launch.launch().engine().input().SetBackend(&finger);
    launch.launch().frame().settingManager->Show();
    Press(gdpr().bS1No);
    Press(gdpr().bS2Next);
    launch.Run(0.1);
    const Rect confirm = gdpr().bS3Accept->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    // Screen y grows upwards from the rectangle's lower edge: with y 100 and height 50, 0.9 gives
    // 145, close to the upper edge where the settings button lies beneath.
    finger.Tap(confirm.center().x, confirm.y + GetParam() * confirm.height);
    launch.Run(0.5);
    EXPECT_EQ(gdpr().shownStep(), 0);
    // The finger is a local that dies before the fixture's launch, so the input system must let go
    // of it here. The check above is an EXPECT, so a failure still reaches this line.
    launch.launch().engine().input().SetBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Heights, ConfirmTap, testing::Values(0.5f, 0.9f),
                         [](const testing::TestParamInfo<float>& param) {
                             return param.param == 0.5f ? "Middle" : "UpperEdge";
                         });

TEST_F(ConsentDialog, NoInterstitialCoversTheDialogOrAnswersItsClosing) {
    EXPECT_FALSE(launch.ads().IsInterstitial(true)) << "page 1 is on screen";
    Press(gdpr().bS1Accept);
    EXPECT_FALSE(launch.ads().IsInterstitial(true)) << "the dialog has just closed";
    launch.Run(AdsManager::AFTER_CONSENT_SECONDS + 0.1);
    EXPECT_TRUE(launch.ads().IsInterstitial(true));
}

TEST_F(ConsentDialog, ListsOnlyTheDisplayedPartners) {
    int listed = 0;
    const GameObject& grid = *gdpr().gridPrivacies;
    for (int i = 0; i < grid.childCount(); ++i) listed += grid.GetChild(i)->activeSelf() ? 1 : 0;
    int displayed = 0;
    for (const auto& partner : gdpr().privacies) displayed += partner.display ? 1 : 0;
    EXPECT_EQ(listed, displayed);
    // Without a hidden partner in the settings, the equality above would hold even if display were
    // ignored.
    EXPECT_LT(displayed, static_cast<int>(gdpr().privacies.size())) << "the deployment hides some partners";
    Press(Ref<Button>(grid.GetChild(1)->GetComponent<Button>()));
    ASSERT_EQ(launch.opened().size(), 1u);
    EXPECT_NE(launch.opened()[0].find("privacy"), std::string::npos);
}

TEST_F(ConsentDialog, TheTextsNameTheGame) {
    for (const Ref<Text>& label : gdpr().texts) EXPECT_EQ(label->text.find("[GAME]"), std::string::npos) << label->text;
}

struct NameCase {
    const char* name;
    const char* text;
    const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GameName : public testing::TestWithParam<NameCase> {};

// The product name itself contains the placeholder, so the search must go on after the inserted
// text: "[GAME][GAME]" gives two copies of the name, while starting again at the front would never
// end.
TEST_P(GameName, EveryPlaceholderBecomesTheProductName) {
    EXPECT_EQ(GdprManager::ReplaceGameName(GetParam().text, "[GAME] Holdout"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, GameName,
                         testing::Values(NameCase{"None", "no name here", "no name here"},
                                         NameCase{"Twice", "[GAME] and [GAME]", "[GAME] Holdout and [GAME] Holdout"},
                                         NameCase{"Adjacent", "[GAME][GAME]", "[GAME] Holdout[GAME] Holdout"},
                                         NameCase{"Broken", "[GAME", "[GAME"}),
                         [](const testing::TestParamInfo<NameCase>& param) { return param.param.name; });

}  // namespace
