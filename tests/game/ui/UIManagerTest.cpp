// The HUD counters, the tutorial raise they trigger, the world arrow check, and the restart.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "game/ui/Arrow.h"
#include "game/ui/Arrow1.h"
#include "game/ui/UIManager.h"
#include "game/world/support/WorldScene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

using HudCounters = WorldScene;

// The balances are stored before Load because the counters and labels are filled from the store
// when the scene starts.
TEST_F(HudCounters, StartShowsTheStoredBalances) {
    Prefs::SetInt("Money", 25);
    Prefs::SetInt("Gem", 4);
    Load();
    EXPECT_EQ(UIManager::moneyAmount, 25);
    EXPECT_EQ(UIManager::gemAmount, 4);
    EXPECT_EQ(moneyLabel().text, "25");
    EXPECT_EQ(gemLabel().text, "4");
}

TEST_F(HudCounters, AFreshInstallStoresZeroBalances) {
    Load();
    // The fallback -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(Prefs::GetInt("Money", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Gem", -1), 0);
    EXPECT_EQ(moneyLabel().text, "0");
}

TEST_F(HudCounters, AddingNothingRewritesStoreAndLabel) {
    Load();
    // SetMoney adds its argument to the balance; here 0 + 7. Then the label and the key are
    // spoiled separately, so the next call has to repair both.
    UIManager::SetMoney(7);
    moneyLabel().text = "stale";
    Prefs::DeleteKey("Money");

    UIManager::SetMoney(0);
    EXPECT_EQ(UIManager::moneyAmount, 7);
    EXPECT_EQ(Prefs::GetInt("Money", -1), 7) << "an absent key reads as the counter and is written back";
    EXPECT_EQ(moneyLabel().text, "7");
}

TEST_F(HudCounters, TheStoreIsTheTruth) {
    Load();
    UIManager::SetGem(2);
    // The store is changed behind the counter, which still reads 2. The spend works from the
    // stored 10 and gives 7; working from the counter would give -1.
    Prefs::SetInt("Gem", 10);
    UIManager::SetGem(-3);
    EXPECT_EQ(UIManager::gemAmount, 7);
    EXPECT_EQ(Prefs::GetInt("Gem", -1), 7);
    EXPECT_EQ(gemLabel().text, "7");
}

// The sum stops at the largest int instead of overflowing: kMax - 1 + 5 for money, and kMax + kMax
// for gems, where both operands are already at the limit.
TEST_F(HudCounters, BalancesStopAtTheLargestValue) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Prefs::SetInt("Money", kMax - 1);
    Prefs::SetInt("Gem", kMax);
    Load();
    UIManager::SetMoney(5);
    UIManager::SetGem(kMax);
    EXPECT_EQ(Prefs::GetInt("Money", -1), kMax);
    EXPECT_EQ(Prefs::GetInt("Gem", -1), kMax);
    EXPECT_EQ(moneyLabel().text, std::to_string(kMax));
    // The limit leaves no mark on the balance: taking 3 from kMax gives exactly kMax - 3.
    UIManager::SetMoney(-3);
    EXPECT_EQ(UIManager::moneyAmount, kMax - 3) << "spending from the top works as ever";
}

struct TutorialCase {
    int step;
    int balance;
    int added;
    int expectedStep;
};

void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << "step " << c.step << ", balance " << c.balance << ", adding " << c.added;
}

class MoneyTutorial : public WorldScene, public ::testing::WithParamInterface<TutorialCase> {};

// The balance after adding decides, not the amount added: 8 + 1 = 9 keeps step 4, and 9 + 1 = 10
// moves on to 5. A jump to 30 still advances by one step, and steps 3 and 6 are not touched by
// money at all.
TEST_P(MoneyTutorial, StepFourEndsAboveNine) {
    const TutorialCase& c = GetParam();
    Prefs::SetInt("Tutorial", c.step);
    Prefs::SetInt("Money", c.balance);
    Load();
    UIManager::SetMoney(c.added);
    EXPECT_EQ(Prefs::GetInt("Tutorial", -9), c.expectedStep);
}

INSTANTIATE_TEST_SUITE_P(Balances, MoneyTutorial,
                         ::testing::Values(TutorialCase{4, 8, 1, 4}, TutorialCase{4, 9, 1, 5},
                                           TutorialCase{4, 0, 30, 5}, TutorialCase{3, 9, 1, 3},
                                           TutorialCase{6, 9, 1, 6}),
                         PrintedName());

struct WorldArrowCase {
    int gems;
    // Empty means that no price is stored for the next pad, which is a different case from a
    // stored price of 0.
    std::optional<int> nextPadPrice;
    bool shown;
};

void PrintTo(const WorldArrowCase& c, std::ostream* os) {
    *os << "gems " << c.gems;
    if (c.nextPadPrice) {
        *os << ", next pad price " << *c.nextPadPrice;
    } else {
        *os << ", no next pad";
    }
}

class WorldArrow : public WorldScene, public ::testing::WithParamInterface<WorldArrowCase> {};

TEST_P(WorldArrow, ShowsWhileTheGemsPayTheNextPad) {
    const WorldArrowCase& c = GetParam();
    Prefs::SetInt("World", 1);
    // In world 1 the next pad's price is under Price2: the key's number is one above the stored
    // world.
    if (c.nextPadPrice) Prefs::SetInt("Price2", *c.nextPadPrice);
    Prefs::SetInt("Price1", 1000);  // the pad of the current world does not count
    Load();
    UIManager::SetGem(c.gems);
    EXPECT_EQ(Arrow1::isVisible, c.shown);
}

// Having exactly the price is enough, 12 for 12, while 11 is not. A missing price behaves like a
// price of 0, so the arrow shows even without gems.
INSTANTIATE_TEST_SUITE_P(Gems, WorldArrow,
                         ::testing::Values(WorldArrowCase{12, 12, true}, WorldArrowCase{11, 12, false},
                                           WorldArrowCase{0, std::nullopt, true}, WorldArrowCase{0, 0, true}),
                         PrintedName());

struct RaiseCase {
    std::optional<int> stored;
    int raisedTo;
    int expected;
    bool shows;
};

void PrintTo(const RaiseCase& c, std::ostream* os) {
    if (c.stored) {
        *os << "stored " << *c.stored;
    } else {
        *os << "nothing stored";
    }
    *os << ", raised to " << c.raisedTo;
}

class TutorialRaise : public ::testing::TestWithParam<RaiseCase> {};

// A raise counts only if it is strictly above the stored step; an equal or lower one changes
// neither the store nor the flag.
TEST_P(TutorialRaise, NeverGoesBack) {
    const RaiseCase& c = GetParam();
    Engine engine;
    if (c.stored) Prefs::SetInt("Tutorial", *c.stored);
    // The flag is static and may be left on by an earlier test, so it is cleared to show what this
    // one raise does.
    Arrow::isVisible = false;
    Arrow::SetTutorialInt(c.raisedTo);
    EXPECT_EQ(Prefs::GetInt("Tutorial", -9), c.expected);
    EXPECT_EQ(Arrow::isVisible, c.shows);
}

// With nothing stored, 0 is accepted and -1 is refused, as if the step were -1. The refused raise
// doesn't even create the key, so reading it gives the fallback -9.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialRaise,
                         ::testing::Values(RaiseCase{std::nullopt, 0, 0, true}, RaiseCase{std::nullopt, -1, -9, false},
                                           RaiseCase{2, 1, 2, false}, RaiseCase{2, 2, 2, false},
                                           RaiseCase{2, 3, 3, true}),
                         PrintedName());

TEST(TutorialArrowFlag, DisableHidesUntilTheNextStep) {
    Engine engine;
    Arrow::SetTutorialInt(1);
    Arrow::Disable();
    EXPECT_FALSE(Arrow::isVisible);
    // Disable clears only the flag; the arrow comes back because 2 is above the stored 1.
    Arrow::SetTutorialInt(2);
    EXPECT_TRUE(Arrow::isVisible);
}

using HudRestart = WorldScene;

TEST_F(HudRestart, ReloadsTheSceneFromTheStore) {
    Load();
    UIManager::SetMoney(40);
    // Kept from before the restart: this reference turns false when the old manager is destroyed,
    // while the static one moves on to its successor.
    const Ref<UIManager> before = UIManager::uIManager;
    UIManager::uIManager->Restart();
    // One frame is enough for the old manager to go and the new one to stand in its place.
    Frames(1);
    ASSERT_FALSE(before) << "the old scene is gone";
    ASSERT_TRUE(UIManager::uIManager);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(UIManager::moneyAmount, 40);
    // The label belongs to the new scene, so its text shows that the balance was drawn again. The
    // counter alone is static and could have outlived the reload.
    EXPECT_EQ(moneyLabel().text, "40");
}

}  // namespace
