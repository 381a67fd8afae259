// The HUD's panels, shops and ad break on the whole default game: closing by band, the shop
// lock, the tutorial gates of the shops, the stored switches at launch, and the ad-break cadence.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "content/GameScene.h"
#include "frame/OVManager.h"
#include "frame/SettingManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/Connectivity.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Text.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace {

// Runs the whole default game headless and drives its HUD by direct calls, taps and keys. A test
// writes the stored tutorial step, world or sample first and then calls Launch, so that the game
// starts on those values. Waiting is done mostly in game time, which stands still while a panel is
// open, so a test must close what it opened before it waits on that clock. The checks read the
// HUD's panels, the time scale, the store and the chest that marks an ad break.
const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
// Tap heights are fractions of this: 0.05 is 96 pixels above the bottom edge.
constexpr float kScreenHeight = 1920.0f;

class Panels : public testing::Test {
protected:
    // Runs before the test body, so a test that needs another sample overwrites the one stored
    // here before its Launch.
    void SetUp() override {
        engine.input().SetBackend(&finger);
        finger.SetScreenSize(1080, static_cast<int>(kScreenHeight));
        // In neither sample: panels stop the game and the first world has ad breaks.
        Prefs::SetString("OV_PLAYER_SAMPLE", "1-control");
    }

    // Loads the game on the store as the test left it and lets the loading cover go.
    void Launch() {
        // Register answers with an error text, and an empty one means success.
        ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
        engine.Frame(kFrame);
        // The cover holds the game clock, so this wait is counted in frames: 600 of them are 10 s.
        StepWhileFrozen(engine, 600, kFrame);
    }

    // Runs frames until the game clock reads `seconds` (it stands still while paused).
    void RunUntilGameTime(double seconds) {
        // Stops at the first frame at or past the time, so up to 1/60 s late. The tests keep their
        // checks at least 0.05 s away from the moment they expect, to leave room for that.
        StepFramesUntil(
            engine, [seconds] { return Time::timeAsDouble() >= seconds; }, 100000, kFrame);
    }

    // Reads the static pointer at each call, so no stale reference is kept across a second Launch.
    UIManager& ui() const { return *UIManager::uIManager; }
    // The ad break's chest, while it stands in front of the hero.
    bool ChestOut() { return engine.scenes().active().FindByName("Chest") != nullptr; }

    Engine engine;
    ScriptedInput finger;
};

struct BandCase {
    float height;  // of the tap, as a fraction of the screen from the bottom edge
    bool closes;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "tap at " << c.height << (c.closes ? " closes" : " stays"); }

class PanelBands : public Panels, public testing::WithParamInterface<BandCase> {};

// Two panels are opened on purpose: one tap in a band has to close both and let time run again,
// and a tap between the bands must leave both open with time stopped.
TEST_P(PanelBands, OnlyTheTopAndBottomBandsClose) {
    Prefs::SetInt("Tutorial", 10);
    Launch();
    ui().OnClickSettings();
    ui().ClickUpgrade();
    ASSERT_TRUE(UIManager::panelActive);
    ASSERT_TRUE(ui().settingsBG->activeSelf());
    ASSERT_TRUE(ui().playerShop->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // The y axis runs up from the bottom edge: 0.19 gives 364.8 pixels, which closes, and 0.21
    // gives 403.2, which does not.
    finger.Tap(40.0f, GetParam().height * kScreenHeight);
    engine.Frame(kFrame);
    const bool closed = GetParam().closes;
    EXPECT_EQ(UIManager::panelActive, !closed);
    EXPECT_EQ(ui().settingsBG->activeSelf(), !closed) << "every open panel closes";
    EXPECT_EQ(ui().playerShop->activeSelf(), !closed);
    EXPECT_EQ(Time::timeScale(), closed ? 1.0f : 0.0f);
}

// The pairs 0.19/0.21 and 0.79/0.81 pin the band edges to about a fifth of the screen from the
// bottom and from the top.
INSTANTIATE_TEST_SUITE_P(Heights, PanelBands,
                         testing::Values(BandCase{0.05f, true}, BandCase{0.19f, true}, BandCase{0.21f, false},
                                         BandCase{0.5f, false}, BandCase{0.79f, false}, BandCase{0.81f, true},
                                         BandCase{0.95f, true}),
                         PrintedName());

// Closing either shop starts one lock that both share. The refused clicks open nothing, so the
// game clock keeps running and the waits can end.
TEST_F(Panels, AClosedShopLocksBothShopsForOneAndAHalfSecondsOfGameTime) {
    Prefs::SetInt("Tutorial", 10);
    Launch();
    ui().ClickUpgrade();
    ASSERT_TRUE(ui().playerShop->activeSelf());
    engine.Frame(kFrame);
    ui().ClickUpgradeClose();
    const double closedAt = Time::timeAsDouble();

    ui().ClickWeaponUpgrade();
    EXPECT_FALSE(ui().weaponShop->activeSelf()) << "the other shop is locked too";
    // Even a frame late this is about 1.42 s, still inside the 1.5 s lock.
    RunUntilGameTime(closedAt + 1.4);
    ui().ClickUpgrade();
    EXPECT_FALSE(ui().playerShop->activeSelf());
    RunUntilGameTime(closedAt + 1.55);
    ui().ClickWeaponUpgrade();
    EXPECT_TRUE(ui().weaponShop->activeSelf());
}

// No frame runs between the close and the click, so a lock started by the settings panel would
// show at once.
TEST_F(Panels, ASettingsPanelDoesNotLockTheShops) {
    Prefs::SetInt("Tutorial", 10);
    Launch();
    ui().OnClickSettings();
    ui().OnClickClose();
    ui().ClickUpgrade();
    EXPECT_TRUE(ui().playerShop->activeSelf());
}

// The stored step before launch, which shops then open, and the step left in the store after both
// were tried.
struct GateCase {
    int step;
    bool heroShop;
    bool weaponShop;
    int stepAfter;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << "tutorial step " << c.step; }

class ShopGates : public Panels, public testing::WithParamInterface<GateCase> {};

TEST_P(ShopGates, ShopsOpenOnlyFarEnoughIntoTheTutorial) {
    const GateCase& c = GetParam();
    Prefs::SetInt("Tutorial", c.step);
    Launch();
    ui().ClickUpgrade();
    EXPECT_EQ(ui().playerShop->activeSelf(), c.heroShop);
    // An open hero shop stops game time, and the wait below would never reach its end.
    if (c.heroShop) ui().ClickUpgradeClose();
    // Two seconds outlast the 1.5 s lock left by closing the hero shop, so only the tutorial step
    // can refuse the weapon shop.
    RunUntilGameTime(Time::timeAsDouble() + 2.0);
    ui().ClickWeaponUpgrade();
    EXPECT_EQ(ui().weaponShop->activeSelf(), c.weaponShop);
    // The default -9 is no step of the table, so a missing key cannot pass for a stored one.
    EXPECT_EQ(Prefs::GetInt("Tutorial", -9), c.stepAfter);
}

// Steps 4 and 5 stand on either side of the hero shop's gate, 7 and 8 on either side of the weapon
// shop's. From step 8 the tutorial moves on to 9 by the end of the run.
INSTANTIATE_TEST_SUITE_P(Steps, ShopGates,
                         testing::Values(GateCase{4, false, false, 4}, GateCase{5, true, false, 5},
                                         GateCase{7, true, false, 7}, GateCase{8, true, true, 9}),
                         PrintedName());

// One key has to move two screens together, the HUD's settings panel and the frame's own screen;
// one left open alone would show in the second half.
TEST_F(Panels, EscapeOpensTheSettingsAndClosesThemWithTheFramesScreen) {
    Prefs::SetInt("Tutorial", 10);
    Launch();
    GameObject& frameScreen = Orvane::Playkit::OVManager::instance->settingManager->gameObject();
    finger.Key(KeyCode::Escape);
    engine.Frame(kFrame);
    EXPECT_TRUE(UIManager::panelActive);
    EXPECT_TRUE(ui().settingsBG->activeSelf());
    EXPECT_TRUE(frameScreen.activeSelf());
    finger.Key(KeyCode::Escape);
    engine.Frame(kFrame);
    EXPECT_FALSE(UIManager::panelActive);
    EXPECT_FALSE(ui().settingsBG->activeSelf());
    EXPECT_FALSE(frameScreen.activeSelf()) << "nothing of the settings stays behind";
}

// What the frame's screen says of the game's own sounds (the text itself: no tables are loaded here).
std::string NoteShown() {
    // A hidden note reads as "nothing", so text left in an inactive object cannot satisfy a check.
    const Text& note = *Orvane::Playkit::OVManager::instance->settingManager->tGameNote;
    return note.gameObject().activeSelf() ? note.text : "nothing";
}

TEST_F(Panels, BothSettingsScreensSayWhetherTheGamesSoundsAreOnAndWhichSwitchTurnsThem) {
    Launch();
    ui().OnClickSettings();
    EXPECT_EQ(ui().soundState->text, "OFF") << "a fresh store is silent";
    EXPECT_EQ(ui().hapticState->text, "ON");
    EXPECT_EQ(NoteShown(), "Game sound effects: OFF\nTurn them on with the Sound\nswitch beneath this screen");
    ui().OnClickSound();
    EXPECT_EQ(ui().soundState->text, "ON");
    // The note changes while the screen is open, without closing and reopening it.
    EXPECT_EQ(NoteShown(), "Game sound effects: ON\nTurn them off with the Sound\nswitch beneath this screen");
    ui().OnClickHaptic();
    EXPECT_EQ(ui().hapticState->text, "OFF");
}

TEST_F(Panels, AFreshStoreIsSilentAndTheStoredSwitchesHoldAtTheNextLaunch) {
    Launch();
    // The stored number runs opposite to the name: 1 means off and 0 means on. The haptics key
    // below follows the same rule.
    EXPECT_EQ(Prefs::GetInt("SoundActive", -1), 1) << "a store without the key is made silent";
    EXPECT_FALSE(ui().soundActive);
    EXPECT_TRUE(ui().hapticActive);
    EXPECT_TRUE(Haptics::hapticsActive());

    ui().OnClickSound();
    ui().OnClickHaptic();
    EXPECT_EQ(Prefs::GetInt("SoundActive", -1), 0);
    EXPECT_EQ(Prefs::GetInt("HapticActive", -1), 1);
    EXPECT_FALSE(Haptics::hapticsActive());

    // The haptics flag is static and outlives a launch. Setting it to true first makes the later
    // false prove that Launch applied the stored switch.
    Haptics::SetHapticsActive(true);  // as a new process would start
    Launch();
    EXPECT_TRUE(ui().soundActive);
    EXPECT_FALSE(ui().hapticActive);
    EXPECT_FALSE(Haptics::hapticsActive()) << "the stored haptics switch holds from the launch";
    EXPECT_EQ(Prefs::GetInt("SoundActive", -1), 0);
    // Put back, since the static flag would otherwise carry over into later tests in this process.
    Haptics::SetHapticsActive(true);
}

TEST_F(Panels, TheAdBreakComesAfterFiftySecondsThenEveryFortyAndAHalf) {
    Prefs::SetInt("Tutorial", 10);
    Launch();
    const double start = Time::timeAsDouble();
    RunUntilGameTime(start + 49.9);
    EXPECT_FALSE(ChestOut());
    RunUntilGameTime(start + 50.1);
    EXPECT_TRUE(ChestOut()) << "the first break: 40 s and 10 more";
    // By 6 s after the break is due the chest has gone again, so the next sighting is a new break.
    RunUntilGameTime(start + 56.0);
    EXPECT_FALSE(ChestOut());
    // The chain waits 0.5 s and 1 s for the camera before the ad, then 40 s again.
    RunUntilGameTime(start + 91.4);
    EXPECT_FALSE(ChestOut());
    // 50 + 0.5 + 1 + 40 = 91.5 s, so the second break falls between the looks at 91.4 and 91.6.
    RunUntilGameTime(start + 91.6);
    EXPECT_TRUE(ChestOut());
}

TEST_F(Panels, OnlineOnlyPlayStopsTheGameWithoutANetwork) {
    Prefs::SetInt("Tutorial", 10);
    Prefs::SetString("OV_PLAYER_SAMPLE", "1-PlayOnline");
    Launch();
    ASSERT_TRUE(ui().isOnlineAb);
    // Cut only after the launch, so that the game is already running when the network goes.
    engine.device().offline = true;
    StepFrames(engine, 60, kFrame);
    EXPECT_TRUE(UIManager::noInternet());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double stoppedAt = Time::timeAsDouble();
    StepFrames(engine, 120, kFrame);
    // Exact equality is meant: over 120 frames, 2 s of real steps, the game clock may not move at
    // all.
    EXPECT_EQ(Time::timeAsDouble(), stoppedAt) << "no game time passes offline";
}

struct CadenceCase {
    const char* sample;
    int world;
    bool breaks;
};

void PrintTo(const CadenceCase& c, std::ostream* os) { *os << "sample " << c.sample << " in world " << c.world; }

class AdBreakSamples : public Panels, public testing::WithParamInterface<CadenceCase> {};

// The exemption needs both the sample and the first world, so the cases change one of them at a
// time.
TEST_P(AdBreakSamples, TheFirstWorldOfTheNoAdsSampleHasNoBreak) {
    const CadenceCase& c = GetParam();
    Prefs::SetInt("Tutorial", 10);
    Prefs::SetInt("World", c.world);
    Prefs::SetString("OV_PLAYER_SAMPLE", c.sample);
    Launch();
    // Just past the first break at 50 s, when a chest must be out if this world has breaks.
    RunUntilGameTime(Time::timeAsDouble() + 50.1);
    EXPECT_EQ(ChestOut(), c.breaks);
}

// World 0 is the first one. The same sample has its breaks in world 2, and the control sample has
// them already in world 0.
INSTANTIATE_TEST_SUITE_P(Samples, AdBreakSamples,
                         testing::Values(CadenceCase{"1-FirstLevelNoAds", 0, false},
                                         CadenceCase{"1-FirstLevelNoAds", 2, true}, CadenceCase{"1-control", 0, true}),
                         PrintedName());

}  // namespace
