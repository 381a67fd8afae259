// What the player is told, in the whole game scene: the hero's fall and his return counted down,
// a fallen worker, a new world by name, a purchase's note, the padlocks and their reasons on shut
// pads, the hero's health in the HUD.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/GameScene.h"
#include "game/player/PlayerController.h"
#include "game/ui/Arrow.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/Frames.h"

namespace {

// These tests run the whole game scene headlessly and compare what its texts and padlocks show
// with what the rules promise. Each test calls Load first, which starts the scene from a stored
// tutorial step and fetches the live notice board and hero. The test then changes the game through
// its own calls, or through the stored step and the arrow flag, steps frames, and only then reads
// the screen. Expected sentences go through GameTexts::Say, so a test names the text's key and not
// the words finally shown. The stored preferences outlive a scene, so they are wiped after each
// test.
const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;

// The banner's second line while the hero is `seconds` from his return.
std::string SecondsLeft(int seconds) {
    // The line break belongs to the expected text: both sentences sit in the one detail field, so
    // the whole string has to match.
    return GameTexts::Say("BACK AT THE BASE IN {n} S", seconds) + "\n" +
           GameTexts::Say("YOUR FOLLOWERS WAIT WHERE YOU FELL");
}

// Fixture that owns an engine per test and keeps shortcuts to the objects the tests read. Load is
// called by each test itself, not by SetUp, because the tutorial step has to be chosen before the
// scene starts.
class Told : public testing::Test {
protected:
    // The step is stored before the scene loads, so that the scene starts up with it. The function
    // returns void because the ASSERT macros can only be used in functions that do.
    void Load(int tutorialStep) {
        Prefs::SetInt("Tutorial", tutorialStep);
        ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
        StepWhileFrozen(engine, 600, kFrame);
        notices = Notices::instance.get();
        ASSERT_NE(notices, nullptr);
        hero = PlayerController::instance.get();
        ASSERT_NE(hero, nullptr);
    }
    Scene& scene() { return engine.scenes().active(); }
    bool bannerShown() const { return notices->banner->activeInHierarchy(); }
    // Gives the text of the first note that is active together with all its ancestors, so an empty
    // result means that no note is showing.
    std::string risingNote() const {
        for (const Ref<Text>& note : notices->notes) {
            if (note->gameObject().activeInHierarchy()) return note->text;
        }
        return "";
    }
    void TearDown() override { Prefs::DeleteAll(); }

    Engine engine;
    // Both pointers are borrowed from the loaded scene: they are null until Load has run and are
    // never deleted here.
    Notices* notices = nullptr;
    PlayerController* hero = nullptr;
};

// The steps add up to one timeline: after a frame the banner reads 4, about 1.5 s later it reads 3
// with part seconds rounded up, and after about 4.5 s in all the hero is back. Another 3 s must be
// enough for the banner to leave.
TEST_F(Told, TheHerosFallCountsDownToHisReturnAndSaysWhereHisFollowersWent) {
    Load(10);
    EXPECT_FALSE(bannerShown());
    hero->ReceiveDamage(1000000);
    StepFrames(engine, 1, kFrame);
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(notices->title->text, GameTexts::Say("YOU FELL"));
    EXPECT_EQ(notices->detail->text, SecondsLeft(4));
    StepFrames(engine, FramesIn(1.5, kFrame), kFrame);
    EXPECT_EQ(notices->detail->text, SecondsLeft(3));
    // A worker's fall meanwhile does not take the countdown off the banner.
    Notices::Announce("WORLD 2", "Autumn Woods", 4.0f);
    // No frame is stepped after Announce, so this shows that the call itself leaves the hero's
    // title in place.
    EXPECT_EQ(notices->title->text, GameTexts::Say("YOU FELL"));
    StepFrames(engine, FramesIn(3.0, kFrame), kFrame);
    EXPECT_FALSE(hero->dead);
    EXPECT_EQ(notices->title->text, GameTexts::Say("YOU ARE BACK"));
    StepFrames(engine, FramesIn(3.0, kFrame), kFrame);
    EXPECT_FALSE(bannerShown()) << "the banner goes once it has been read";
}

TEST_F(Told, ANewWorldIsAnnouncedByItsName) {
    Load(10);
    // Worlds are counted from 0 in code and from 1 for the player, so SetWorld(1) must be
    // announced as world 2.
    GamePlay::instance->SetWorld(1);
    StepFrames(engine, 1, kFrame);
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(notices->title->text, GameTexts::Say("WORLD {n}", 2));
    EXPECT_EQ(notices->detail->text, GameTexts::Say("AUTUMN"));
    // The two waits straddle the end of the banner's time: the first stops about half a second
    // short of it, the second goes about half a second beyond.
    StepFrames(engine, FramesIn(GamePlay::kNewWorldSeconds - 0.5, kFrame), kFrame);
    EXPECT_TRUE(bannerShown()) << "long enough to read";
    StepFrames(engine, FramesIn(1.0, kFrame), kFrame);
    EXPECT_FALSE(bannerShown());
}

TEST_F(Told, APurchaseLeavesANoteThatRisesAndGoes) {
    Load(10);
    UIManager::SetMoney(1000);
    // The upgrade is bought by a direct call, so neither the shop pad nor the hero's position
    // plays a part. The money is set first.
    hero->SetUpgrades(0);
    StepFrames(engine, 1, kFrame);
    EXPECT_EQ(risingNote(), GameTexts::Say("+1 coin per kill"));
    StepFrames(engine, FramesIn(Notices::kNoteSeconds + 0.1, kFrame), kFrame);
    EXPECT_EQ(risingNote(), "");
}

TEST_F(Told, TheHUDShowsTheHerosHealth) {
    Load(10);
    GameObject* plate = scene().FindByPath("HUD/Resources/Health");
    ASSERT_NE(plate, nullptr);
    const Text* count = plate->GetChild(0)->GetComponent<Text>();
    StepFrames(engine, 1, kFrame);
    EXPECT_EQ(count->text, std::to_string(PlayerController::fullHealth));
    hero->ReceiveDamage(30);
    StepFrames(engine, 1, kFrame);
    // The label is compared with the hero's own health instead of full health minus 30, so the
    // test doesn't depend on how damage is worked out. The check below makes sure that the blow
    // did lower it; without that, an unchanged label would pass too.
    EXPECT_EQ(count->text, std::to_string(hero->health));
    EXPECT_LT(hero->health, PlayerController::fullHealth);
}

// A shut pad shows its padlock and why it is shut; an open one shows none.
struct LockCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* pad;
    int step;
    bool arrowShown;
    const char* reason;  // the key of the reason shown, or null for an open pad
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as LockCase.
// Without it a failed case would be printed as raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.pad << " at tutorial step " << c.step << (c.arrowShown ? " with the arrow" : "") << ": "
        << (c.reason ? c.reason : "open");
}

// Takes the parameter interface alone, because Told already brings in testing::Test; deriving from
// TestWithParam would bring it in a second time.
class PadLocks : public Told, public testing::WithParamInterface<LockCase> {};

TEST_P(PadLocks, ShowWhileTheTutorialKeepsThePadShut) {
    const LockCase& c = GetParam();
    Load(10);
    // Set after the load: the first steps replay from the start at every launch.
    Prefs::SetInt("Tutorial", c.step);
    Arrow::isVisible = c.arrowShown;
    StepFrames(engine, 2, kFrame);
    GameObject* pad = scene().FindByName(c.pad, true);
    ASSERT_NE(pad, nullptr);
    GameObject* lock = pad->Find("Lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->activeInHierarchy(), c.reason != nullptr);
    // An open pad has no reason to compare, and Say must not be handed the null key.
    if (!c.reason) return;
    const GameObject* reason = lock->Find("Reason");
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->GetComponent<Text>()->text, GameTexts::Say(c.reason));
}

TEST_F(Told, APadLockFollowsTheStepAndTheArrowFromFrameToFrame) {
    // The lock looks at the rule again only once the store or the arrow has moved: every move,
    // of the one or the other, must still show in the next frame.
    struct Move {
        const char* name;
        int step;
        bool arrowShown;
        bool shut;
    };
    Load(10);
    GameObject* pad = scene().FindByName("BuilderPad", true);
    ASSERT_NE(pad, nullptr);
    GameObject* lock = pad->Find("Lock");
    ASSERT_NE(lock, nullptr);
    // The order matters, since each move after the first changes just one input: the arrow goes,
    // the arrow returns, the step goes from 3 to 7, then from 7 to 10. A lock that watched only
    // one of the two would miss a change.
    for (const Move& move : {Move{"the arrow shows the miner", 3, true, true}, Move{"the arrow gone", 3, false, false},
                             Move{"the arrow back", 3, true, true}, Move{"a soldier awaited", 7, true, true},
                             Move{"past the tutorial", 10, true, false}}) {
        Prefs::SetInt("Tutorial", move.step);
        Arrow::isVisible = move.arrowShown;
        StepFrames(engine, 1, kFrame);
        EXPECT_EQ(lock->activeInHierarchy(), move.shut) << move.name;
    }
}

// Many rows come in pairs on either side of a limit: the hero shop is shut at step 4 and open at
// 5, the weapon shop shut at 7 and open at 8. For the builder pad at step 3 the arrow alone
// decides, so that step is listed both with and without it.
INSTANTIATE_TEST_SUITE_P(
    Steps, PadLocks,
    testing::Values(LockCase{"HeroShopBeforeTheMoney", "PlayerUpgradePad", 4, false, "OPENS AT 10 COINS"},
                    LockCase{"HeroShopWithTheMoney", "PlayerUpgradePad", 5, false, nullptr},
                    LockCase{"WeaponShopBeforeTheSoldier", "WeaponUpgradePad", 7, false, "OPENS AFTER A SOLDIER"},
                    LockCase{"WeaponShopAfterTheSoldier", "WeaponUpgradePad", 8, false, nullptr},
                    LockCase{"MinerBeforeTheBuilder", "MinerPad", 1, true, "OPENS AFTER A BUILDER"},
                    LockCase{"MinerBeforeTheSecondHostage", "MinerPad", 2, true, "OPENS WITH A HOSTAGE"},
                    LockCase{"MinerWithTheSecondHostage", "MinerPad", 3, true, nullptr},
                    LockCase{"MinerWhileTheSoldierIsAwaited", "MinerPad", 7, true, "OPENS AFTER A SOLDIER"},
                    LockCase{"FirstBuilder", "BuilderPad", 1, true, nullptr},
                    LockCase{"BuilderBeforeTheMiner", "BuilderPad", 2, true, "OPENS AFTER A MINER"},
                    LockCase{"BuilderWhileTheArrowShowsTheMiner", "BuilderPad", 3, true, "OPENS AFTER A MINER"},
                    LockCase{"BuilderOnceTheArrowIsGone", "BuilderPad", 3, false, nullptr},
                    LockCase{"BuilderWhileTheSoldierIsAwaited", "BuilderPad", 7, true, "OPENS AFTER A SOLDIER"},
                    LockCase{"SoldierBeforeTheMiner", "SoldierPad", 3, true, "OPENS AFTER A MINER"},
                    LockCase{"SoldierAfterTheMiner", "SoldierPad", 4, true, nullptr},
                    LockCase{"SoldierPastTheTutorial", "SoldierPad", 10, false, nullptr}),
    [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace
