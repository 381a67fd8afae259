// What stops the game on the whole default game with its frame and ads: each overlay holds game
// time for as long as it is on screen, in either A/B sample, and closing one never lifts another;
// and how a watched full-screen ad is closed, by Esc or its button, at any window shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "content/GameScene.h"
#include "frame/OVManager.h"
#include "frame/SettingManager.h"
#include "frame/ads/AdsManager.h"
#include "frame/ads/GdprManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Connectivity.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace {

using Orvane::Playkit::OVManager;

// Plays the default game with its frame and simulated ads, and checks that game time stands still
// under an overlay and moves again once the last one is gone. PausedGame builds a fresh game with
// predictable ads, and its TimeMoves is the measure most tests rely on. A table of open and close
// actions feeds one parameterized test in both samples; further tests stack two overlays or lose
// the network. The last part sets a viewer present, so that an ad waits to be closed, and tries
// Esc and the close button. Ads must have loaded before they are shown, hence the 120 extra frames
// after the loading cover.
const std::filesystem::path kSource = HOLDOUT_ASSETS_DIR;
constexpr double kFrame = 1.0 / 60.0;
const char* const kSamples[] = {"1-control", "1-PlayOnline"};

OVManager& Frame() { return *OVManager::instance; }
UIManager& Hud() { return *UIManager::uIManager; }
PopUpScript& PopUp() { return *PopUpScript::instance; }
// True for an interstitial and for a rewarded video alike.
bool AdShown() { return Frame().adsManager->IsInterstitialOrRewardedVisible(); }

// The game on a fresh store in one sample, past the tutorial, with every ad request filled.
class PausedGame {
public:
    // Works on a temporary copy of the assets, so the config can be changed without touching the
    // source. The files and the store are filled in before LoadNow, so the game starts on them.
    explicit PausedGame(const char* sample) : engine({.assetsDir = assets.path()}) {
        std::filesystem::copy(kSource / "I18n", assets.path() / "I18n", std::filesystem::copy_options::recursive);
        std::filesystem::copy(kSource / "I18nBase", assets.path() / "I18nBase",
                              std::filesystem::copy_options::recursive);
        nlohmann::json config = nlohmann::json::parse(TempDir::Read(kSource / "config" / "OVConfig.json"));
        // A merge patch replaces only the keys named here and keeps the rest of the config.
        // Certain fills, no display failures and a fixed load time of 0.5 s take chance out of the
        // tests, and the ad lengths of 6 s and 15 s are what the waits below are measured against.
        config.merge_patch({{"AdNetwork",
                             {{"fillRate", 1.0},
                              {"loadSecondsMin", 0.5},
                              {"loadSecondsMax", 0.5},
                              {"displayFailRate", 0.0},
                              {"interstitialSeconds", 6.0},
                              {"rewardedSeconds", 15.0}}}});
        assets.Write("config/OVConfig.json", config.dump());
        engine.input().SetBackend(&finger);
        finger.SetScreenSize(1080, 1920);
        Prefs::SetString("OV_PLAYER_SAMPLE", sample);
        Prefs::SetInt("Tutorial", 10);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function with a
        // statement a constructor does not allow.
        EXPECT_EQ(GameScene::Register(engine.scenes(), kSource / "maps/default.json"), "");
        EXPECT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    }

    // Whether game time moved over `frames` frames.
    bool TimeMoves(int frames = 30) {
        // Compares the game clock and not the frame count; the default 30 frames are half a second
        // of steps.
        const double before = Time::timeAsDouble();
        StepFrames(engine, frames, kFrame);
        return Time::timeAsDouble() > before;
    }

    // Declared before the engine, since members are built in this order and the engine's
    // initializer already needs the path.
    TempDir assets;
    Engine engine;
    ScriptedInput finger;
};

// The open action must leave its overlay on screen and the close action must leave it gone, as the
// test measures time right after each.
struct OverlayCase {
    const char* name;
    std::function<void(PausedGame&)> open;
    std::function<void(PausedGame&)> close;  // may run frames until the overlay goes by itself
};

void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

// Counts frames, because game time does not move under an ad. The limit of 1800 frames is 30 s,
// twice the length of the rewarded video.
void RunUntilNoAd(PausedGame& game) {
    StepFramesUntil(
        game.engine, [] { return !AdShown(); }, 60 * 30, kFrame);
}

// The shop entries rely on tutorial step 10, which is past both shop gates, and the ad entries on
// ads that have already loaded.
const OverlayCase kOverlays[] = {
    {"settings panel", [](PausedGame&) { Hud().OnClickSettings(); }, [](PausedGame&) { Hud().OnClickClose(); }},
    {"hero shop", [](PausedGame&) { Hud().ClickUpgrade(); }, [](PausedGame&) { Hud().ClickUpgradeClose(); }},
    {"weapon shop", [](PausedGame&) { Hud().ClickWeaponUpgrade(); },
     [](PausedGame&) { Hud().ClickWeaponUpgradeClose(); }},
    {"reward offer",
     [](PausedGame&) {
         PopUp().canShowReward = true;
         PopUp().ActivateRewards(1);
     },
     [](PausedGame&) { PopUp().DeactivatePanelAndRewardedVideos(); }},
    {"tutorial card", [](PausedGame&) { PopUp().ActivateToturials(0); },
     [](PausedGame&) { PopUp().DeactivatePanelAndRewardedVideos(); }},
    {"interstitial",
     [](PausedGame& game) {
         ASSERT_TRUE(Frame().adsManager->ShowInterstitial({}, -1.0f, true));
         // One frame passes between the request and the look at whether the ad is visible.
         game.engine.Frame(kFrame);
         ASSERT_TRUE(AdShown());
     },
     RunUntilNoAd},
    {"rewarded video",
     [](PausedGame& game) {
         ASSERT_TRUE(Frame().adsManager->ShowRewarded([](bool) {}));
         game.engine.Frame(kFrame);
         ASSERT_TRUE(AdShown());
     },
     RunUntilNoAd},
    {"consent dialog", [](PausedGame&) { Frame().adsManager->gdprManager->Show({}); },
     [](PausedGame&) { Frame().adsManager->gdprManager->Accept(); }},
    {"frame settings screen", [](PausedGame&) { Frame().settingManager->Show(); },
     [](PausedGame&) { Frame().settingManager->Hide(); }},
};

class OverlayPause : public testing::TestWithParam<OverlayCase> {};

// A new game is built for each sample, so nothing carries over from the first run. Time is checked
// before, during and after the overlay.
TEST_P(OverlayPause, GameTimeStandsStillWhileItShowsInEitherSample) {
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        PausedGame game(sample);
        EXPECT_FALSE(game.TimeMoves()) << "the loading cover holds the game";
        StepWhileFrozen(game.engine, 600, kFrame);
        ASSERT_TRUE(PlayerController::instance->startGame);
        // Past the first ad loads, so that the ads below are ready.
        StepFrames(game.engine, 120, kFrame);
        // Shows that nothing else holds the game, so that a standstill below can only come from
        // the overlay.
        ASSERT_TRUE(game.TimeMoves());

        GetParam().open(game);
        // 120 frames are 2 s, shorter than the 6 s interstitial, so an ad cannot end by itself
        // during the measurement.
        EXPECT_FALSE(game.TimeMoves(120)) << GetParam().name << " is on screen";
        GetParam().close(game);
        EXPECT_TRUE(game.TimeMoves()) << "nothing holds the game once " << GetParam().name << " is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayPause, testing::ValuesIn(kOverlays), PrintedName());

// Two overlays at once: whichever closes first, the game waits for the other.
TEST(OverlaysTogether, ClosingOneLeavesTheOtherHolding) {
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        PausedGame game(sample);
        StepWhileFrozen(game.engine, 600, kFrame);
        StepFrames(game.engine, 120, kFrame);

        // The card comes first and the settings open and close over it. A close that simply set
        // the time scale back to 1 would set the game running under the card.
        PopUp().ActivateToturials(0);
        Hud().OnClickSettings();
        Hud().OnClickClose();
        EXPECT_FALSE(game.TimeMoves()) << "the card is still on screen";
        PopUp().DeactivatePanelAndRewardedVideos();
        EXPECT_TRUE(game.TimeMoves());

        // The other order of things: the video lies over the shop and ends by itself, and the shop
        // below must go on holding the game.
        Hud().ClickUpgrade();
        ASSERT_TRUE(Frame().adsManager->ShowRewarded([](bool) {}));
        game.engine.Frame(kFrame);
        ASSERT_TRUE(AdShown());
        RunUntilNoAd(game);
        EXPECT_FALSE(game.TimeMoves()) << "the shop is still open after the video";
        Hud().ClickUpgradeClose();
        EXPECT_TRUE(game.TimeMoves());
    }
}

TEST(OverlaysTogether, ALostConnectionInTheOnlineSampleOutlastsAClosedPanel) {
    PausedGame game("1-PlayOnline");
    StepWhileFrozen(game.engine, 600, kFrame);
    Hud().OnClickSettings();
    game.engine.device().offline = true;
    // Lets the game run a frame offline while the panel is still open, so that both reasons to
    // stop overlap before one is lifted.
    game.engine.Frame(kFrame);
    Hud().OnClickClose();
    EXPECT_FALSE(game.TimeMoves()) << "offline, the online sample stays stopped";
    game.engine.device().offline = false;
    // Coming back online is enough; no panel call is needed to start the clock again.
    EXPECT_TRUE(game.TimeMoves());
}

// Three states are nested here: a game slowed to 0.5, a panel over it and an ad over both. Closing
// them from the top down must end at 0.5, not at the normal 1.
TEST(OverlaysTogether, AnAdRestoresTheSlowedScaleItFound) {
    PausedGame game("1-control");
    StepWhileFrozen(game.engine, 600, kFrame);
    StepFrames(game.engine, 120, kFrame);
    Time::SetTimeScale(0.5f);
    Hud().OnClickSettings();
    ASSERT_TRUE(Frame().adsManager->ShowInterstitial({}, -1.0f, true));
    game.engine.Frame(kFrame);
    ASSERT_TRUE(AdShown());
    RunUntilNoAd(game);
    Hud().OnClickClose();
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // The scale is set through a static call and not through this game, so it is put back for the
    // tests that follow.
    Time::SetTimeScale(1.0f);
}

// ---- A watched ad: it stays until closed ----

struct EscapeCase {
    const char* name;
    bool rewarded;
    double watchSeconds;  // before Esc
    bool closes;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class AdEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(AdEscape, EscDoesWhatATapOnTheShownCloseButtonWould) {
    const EscapeCase& c = GetParam();
    PausedGame game("1-control");
    StepWhileFrozen(game.engine, 600, kFrame);
    StepFrames(game.engine, 120, kFrame);
    // Without a viewer an ad goes away by itself, as RunUntilNoAd expects. Here that would hide
    // whether Esc had closed it.
    Frame().adsManager->network()->SetViewerPresent(true);  // the ad waits for its close button
    // Empty until the callback runs, which tells "never answered" from "answered with no reward".
    std::optional<bool> rewardedAnswer;
    if (c.rewarded) {
        ASSERT_TRUE(Frame().adsManager->ShowRewarded([&](bool ok) { rewardedAnswer = ok; }));
    } else {
        ASSERT_TRUE(Frame().adsManager->ShowInterstitial({}, -1.0f, true));
    }
    // Watch time is turned into frames: 1.0 s is 60 frames of 1/60 s.
    StepFrames(game.engine, FramesIn(c.watchSeconds, kFrame), kFrame);
    ASSERT_TRUE(AdShown());

    game.finger.Key(KeyCode::Escape);
    StepFrames(game.engine, 2, kFrame);
    EXPECT_EQ(AdShown(), !c.closes);
    // With no ad on screen Esc opens the settings, so the key has to stop at the ad, even when the
    // ad is not ready to close.
    EXPECT_FALSE(UIManager::panelActive) << "the ad's Esc does not open the settings";
    if (c.rewarded) EXPECT_EQ(rewardedAnswer, std::optional<bool>(false)) << "closed early: no reward";
}

// The interstitial's skip time lies between 1 s and 4 s. The rewarded video may be closed at 2 s,
// but then pays nothing. The watch times stay below the ad lengths of 6 s and 15 s.
INSTANTIATE_TEST_SUITE_P(Ads, AdEscape,
                         testing::Values(EscapeCase{"InterstitialBeforeItsSkipTime", false, 1.0, false},
                                         EscapeCase{"InterstitialAfterItsSkipTime", false, 4.0, true},
                                         EscapeCase{"RewardedVideoEarly", true, 2.0, true}),
                         PrintedName());

struct WindowCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class AdCloseButton : public testing::TestWithParam<WindowCase> {};

// Measures the button's screen rectangle against the window, so that a button partly cut off fails
// as well as one wholly outside.
TEST_P(AdCloseButton, StaysWhollyOnScreen) {
    const WindowCase& c = GetParam();
    PausedGame game("1-control");
    // Replaces the 1080 by 1920 set while the game was built, so the layout has to follow a change
    // of window after loading.
    game.finger.SetScreenSize(c.width, c.height);
    StepWhileFrozen(game.engine, 600, kFrame);
    StepFrames(game.engine, 120, kFrame);
    Frame().adsManager->network()->SetViewerPresent(true);  // the ad waits for its close button
    ASSERT_TRUE(Frame().adsManager->ShowRewarded([](bool) {}));
    StepFrames(game.engine, 2, kFrame);

    Button* close = nullptr;
    // Looks through the loaded scenes and not just the active one. The name "Close" alone could
    // match another panel's button, so the parent must be the AdCard too.
    game.engine.scenes().ForEachScene([&close](Scene& scene) {
        for (Button* button : scene.FindObjectsOfType<Button>()) {
            const GameObject* parent = button->gameObject().parent();
            if (button->gameObject().name() == "Close" && parent && parent->name() == "AdCard") close = button;
        }
    });
    ASSERT_NE(close, nullptr);
    // A button that exists but is hidden, itself or through a parent, could not be tapped, and its
    // position would prove nothing.
    ASSERT_TRUE(close->gameObject().activeInHierarchy());
    const Rect rect = close->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_GE(rect.x, 0.0f);
    EXPECT_GE(rect.y, 0.0f);
    // The far edges may touch the window's size but not pass it: in Narrow360x900 the right edge
    // may be at most 360.
    EXPECT_LE(rect.x + rect.width, static_cast<float>(c.width));
    EXPECT_LE(rect.y + rect.height, static_cast<float>(c.height));
}

// Two tall and two wide shapes, since a layout that fits one may push the button off an edge in
// the other.
INSTANTIATE_TEST_SUITE_P(Windows, AdCloseButton,
                         testing::Values(WindowCase{"Portrait540x960", 540, 960}, WindowCase{"Narrow360x900", 360, 900},
                                         WindowCase{"Landscape900x600", 900, 600},
                                         WindowCase{"Wide1920x1080", 1920, 1080}),
                         PrintedName());

}  // namespace
