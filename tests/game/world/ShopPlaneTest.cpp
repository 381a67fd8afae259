// Priced pads: the pacing of the payment ticks, what stops and restarts it, completion of tower
// pads and world pads, and what of a pad survives a reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Shapes.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "game/world/ShopPlane.h"
#include "game/world/support/WorldScene.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

using Target = ShopPlane::Target;

// Two world pads (child k leads to world k; pad 1 is the new-world pad with its gate leaves and
// zombie barrier) and two tower pads, one paid in money and one in gems, each with its tower.
class ShopPads : public WorldScene {
protected:
    // The three prices are read when the scene is built, so a test that wants another price has to
    // assign it before it loads.
    int worldPadPrice = 10;
    // In gems. Two ticks pay it off exactly: 1 + 2 = 3.
    int newWorldPadPrice = 3;
    int towerPrice = 10;

    void LoadPads() { Load(Pads()); }

    // The builder captures the fixture, not the prices, and so sees their values at the time of
    // each load. It runs again on a reload and must create everything the pads need by itself.
    Extra Pads() {
        return [this](Scene& scene) {
            auto* registry = scene.FindByName("GamePlay")->GetComponent<GamePlay>();
            // Two leaves for each world pad: the pad at child index k takes doors 2k and 2k + 1,
            // so Pad1 owns doors 2 and 3.
            for (int i = 0; i < 4; ++i) registry->doors.emplace_back(Shapes::Empty(scene, "Leaf", nullptr));
            // A parent of their own gives the world pads the sibling indices 0 and 1. Those form
            // the keys Price0 and Price1, so the order of the two AddPad calls matters.
            GameObject* worldPads = Shapes::Empty(scene, "WorldPads", nullptr);
            AddPad(scene, worldPads, "Pad0", {-10.0f, 0.0f, -20.0f}, worldPadPrice, false, Target::World);
            ShopPlane& next =
                AddPad(scene, worldPads, "Pad1", {-5.0f, 0.0f, -20.0f}, newWorldPadPrice, true, Target::World);
            next.gameObject().SetTag("NewWorld");
            next.colliderDoor = Shapes::Empty(scene, "Barrier", nullptr);
            // Starts switched off, so that a test can tell whether completing the pad raised it.
            next.colliderDoor->SetActive(false);
            for (const char* name : {"TowerA", "TowerB"}) {
                // Index 5 is the last letter of the name, so TowerB is the pad paid in gems.
                const bool gems = name[5] == 'B';
                ShopPlane& pad =
                    AddPad(scene, nullptr, name, {gems ? 10.0f : 5.0f, 0.0f, -20.0f}, towerPrice, gems, Target::Tower);
                // Placed far from its pad, at z = 50, so that finding the tower at the pad's
                // position later proves it was moved.
                pad.tower = Shapes::Empty(scene, "Tower", nullptr, {0.0f, 0.0f, 50.0f});
                pad.tower->SetActive(false);
            }
        };
    }

    // The search includes inactive objects, as completed pads are switched off and still have to
    // be inspected. The lookup is repeated on each call, so it finds the new pad after a reload,
    // whereas a reference kept from before would not.
    ShopPlane& pad(const char* name) const {
        return *SceneManager::GetActiveScene().FindByName(name, true)->GetComponent<ShopPlane>();
    }
    // 1.5 units from the middle is inside the reach of 2, and at least 3.5 from the neighbouring
    // pad, which stands 5 units away in the row.
    void StandOn(const char* name) const { PutHero(pad(name).gameObject().position() + glm::vec3(1.5f, 0.0f, 0.0f)); }

    // Frame by frame, the amounts taken from the pad's currency at each tick.
    std::vector<int> Bites(bool gems, double seconds) {
        std::vector<int> bites;
        int before = gems ? UIManager::gemAmount : UIManager::moneyAmount;
        // The cast drops a part of a frame: 0.28 s is 16.8 frames, so 16 are run, which is exactly
        // two ticks of 8 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frames(1);
            const int now = gems ? UIManager::gemAmount : UIManager::moneyAmount;
            // Only frames in which the balance changed leave an entry, so the list holds payments
            // and not pauses; a gain would appear as a negative number.
            if (now != before) bites.push_back(before - now);
            before = now;
        }
        return bites;
    }
};

// The bite doubles with each tick and is capped by what is still owed: 1 + 2 + 4 = 7 of 10, then 3
// instead of 8.
TEST_F(ShopPads, BitesDoubleUntilThePriceIsPaid) {
    Prefs::SetInt("Money", 100);
    LoadPads();
    StandOn("TowerA");
    // Taken as a starting value, since the test is about the pulses that the payment adds. There
    // are three, one for each tick that shows a flight, and none for the tick that completes the
    // pad.
    const int pulses = Haptics::pulseCount();

    EXPECT_EQ(Bites(false, 1.0), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(UIManager::moneyAmount, 90);
    EXPECT_EQ(gamePlay().poolingMoneysIndex, 3) << "the tick that completes the pad shows no flight";
    EXPECT_EQ(Haptics::pulseCount() - pulses, 3);
    EXPECT_FALSE(pad("TowerA").gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("TowerA", 0), 1);
    GameObject& tower = *pad("TowerA").tower;
    EXPECT_TRUE(tower.activeSelf());
    EXPECT_EQ(tower.position(), pad("TowerA").gameObject().position());
}

TEST_F(ShopPads, AFallenHeroLyingOnAPadPaysNothing) {
    Prefs::SetInt("Money", 100);
    LoadPads();
    StandOn("TowerA");
    // The hero is already within reach, so this flag is the only thing that can hold the payment
    // back.
    PlayerController::instance->dead = true;
    EXPECT_EQ(Bites(false, 1.0), std::vector<int>{});
    EXPECT_EQ(pad("TowerA").price, towerPrice);
}

// 0.13 s is 7.8 frames, so the payment arrives with the eighth. After the first unit the
// acceleration is 2, the size of the next bite.
TEST_F(ShopPads, TicksComeEveryThirteenHundredthsOfASecond) {
    Prefs::SetInt("Money", 100);
    LoadPads();
    StandOn("TowerA");
    Frames(7);  // 0.117 s
    EXPECT_EQ(UIManager::moneyAmount, 100);
    Frames(1);  // 0.133 s
    EXPECT_EQ(UIManager::moneyAmount, 99);
    EXPECT_EQ(pad("TowerA").price, 9);
    EXPECT_EQ(pad("TowerA").priceText->text, "9");
    EXPECT_EQ(pad("TowerA").acceleration, 2);
}

struct CurrencyCase {
    const char* pad;
    int money;
    int gems;
    int moneyLeft;
    int gemsLeft;
};

void PrintTo(const CurrencyCase& c, std::ostream* os) {
    *os << c.pad << " with money " << c.money << ", gems " << c.gems;
}

// ShopPads already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PadCurrency : public ShopPads, public ::testing::WithParamInterface<CurrencyCase> {};

// With a price of 10, TowerB takes 10 of 20 gems but leaves 50 money untouched when there are no
// gems. TowerA drains 5 money to 0 and stays unfinished.
TEST_P(PadCurrency, EachPadTakesOnlyItsOwnCurrency) {
    const CurrencyCase& c = GetParam();
    // Both balances are stored before the load, because the counters start from Prefs.
    Prefs::SetInt("Money", c.money);
    Prefs::SetInt("Gem", c.gems);
    LoadPads();
    StandOn(c.pad);
    Run(1.0);
    EXPECT_EQ(UIManager::moneyAmount, c.moneyLeft);
    EXPECT_EQ(UIManager::gemAmount, c.gemsLeft);
}

INSTANTIATE_TEST_SUITE_P(Balances, PadCurrency,
                         ::testing::Values(CurrencyCase{"TowerA", 5, 0, 0, 0}, CurrencyCase{"TowerB", 50, 0, 50, 0},
                                           CurrencyCase{"TowerB", 0, 20, 0, 10}, CurrencyCase{"TowerA", 0, 20, 0, 20}),
                         PrintedName());

struct ReachCase {
    // Also serves as the test's suffix, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    float offset;  // of the hero from the pad's middle, on the ground
    bool pays;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name << " (" << c.offset << " from the middle)"; }

class PadReach : public ShopPads, public testing::WithParamInterface<ReachCase> {};

TEST_P(PadReach, TheHeroPaysOnlyWithinTwoUnitsOfThePadsMiddle) {
    Prefs::SetInt("Money", 100);
    LoadPads();
    const ReachCase& c = GetParam();
    // The offset runs along z, across the row of pads, so moving the hero outwards does not bring
    // him closer to a neighbouring pad.
    PutHero(pad("TowerA").gameObject().position() + glm::vec3(0.0f, 0.0f, c.offset));
    // Half a second is long enough for several ticks; the test only asks whether anything was
    // paid.
    Frames(30);
    EXPECT_EQ(UIManager::moneyAmount < 100, c.pays) << "money left " << UIManager::moneyAmount;
}

INSTANTIATE_TEST_SUITE_P(Offsets, PadReach,
                         testing::Values(ReachCase{"JustInside", 1.9f, true}, ReachCase{"JustOutside", 2.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopPads, AGemPadWithoutGemsKeepsItsPacingAtRest) {
    Prefs::SetInt("Money", 50);
    LoadPads();
    StandOn("TowerB");
    // Checked after each frame and not just at the end, since pacing that built up and then fell
    // back could look the same after the sixtieth.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_EQ(pad("TowerB").acceleration, 1) << "frame " << frame;
        ASSERT_EQ(pad("TowerB").interval, 0.0f) << "frame " << frame;
    }
    EXPECT_EQ(pad("TowerB").price, 10);
}

// 1 + 2 leaves 2 of the 5, so the third bite is cut from 4 to 2. The price stays at 10 - 5 = 5,
// and the pacing goes back to 1.
TEST_F(ShopPads, RunningDryKeepsThePartlyLoweredPrice) {
    Prefs::SetInt("Money", 5);
    LoadPads();
    StandOn("TowerA");
    EXPECT_EQ(Bites(false, 1.0), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(pad("TowerA").price, 5);
    EXPECT_EQ(pad("TowerA").acceleration, 1);
    EXPECT_TRUE(pad("TowerA").gameObject().activeSelf());
    EXPECT_EQ(gamePlay().poolingMoneysIndex, 2) << "the short tick shows no flight";
}

TEST_F(ShopPads, TouchingTheScreenStartsThePacingAgain) {
    Prefs::SetInt("Money", 100);
    // Raised so that the pad is nowhere near completion and a small bite can only mean fresh
    // pacing, not the rest of a price.
    towerPrice = 100;
    LoadPads();
    StandOn("TowerA");
    EXPECT_EQ(Bites(false, 0.28), (std::vector<int>{1, 2}));
    // Moves into the third tick, so the time already gathered has to be thrown away as well as the
    // doubled bite.
    Frames(3);
    input.Press(540.0f, 960.0f);
    Frames(2);
    input.Release();
    EXPECT_EQ(pad("TowerA").acceleration, 1);
    EXPECT_EQ(pad("TowerA").interval, 0.0f);
    // 0.2 s has room for one tick of 8 frames but not for two. The bite is 1 again; without the
    // restart it would be 4.
    EXPECT_EQ(Bites(false, 0.2), (std::vector<int>{1}));
}

TEST_F(ShopPads, HeldSteeringKeysStartThePacingAgain) {
    Prefs::SetInt("Money", 100);
    towerPrice = 100;
    LoadPads();
    StandOn("TowerA");
    EXPECT_EQ(Bites(false, 0.28), (std::vector<int>{1, 2}));
    Frames(3);
    input.HoldKey(KeyCode::LeftArrow);
    EXPECT_EQ(Bites(false, 0.5), std::vector<int>{}) << "no payment while walking by keys";
    input.ReleaseKey(KeyCode::LeftArrow);
    // One frame for the game to notice the released key, too short for a tick of its own.
    Frames(1);
    EXPECT_EQ(pad("TowerA").acceleration, 1);
    EXPECT_EQ(Bites(false, 0.2), (std::vector<int>{1}));
}

// Stepping off starts the pacing again at one unit, whenever in the tick it happens.
struct StepOffCase {
    const char* name;
    int framesOn;  // standing on the pad, ticks every 8 frames
    int framesOff;
};

void PrintTo(const StepOffCase& c, std::ostream* os) { *os << c.name; }

class PadStepOff : public ShopPads, public ::testing::WithParamInterface<StepOffCase> {};

// 18 frames end two frames after the second tick, 16 end right on it. In both cases the next bite
// would have been 4, so a single 1 shows the restart.
TEST_P(PadStepOff, StartsThePacingAgain) {
    Prefs::SetInt("Money", 100);
    towerPrice = 100;
    LoadPads();
    StandOn("TowerA");
    Frames(GetParam().framesOn);
    // Makes sure that a tick has happened; without one the acceleration would still be 1 and the
    // check below would prove nothing.
    ASSERT_LT(UIManager::moneyAmount, 100);
    PutHero(kAway);
    Frames(GetParam().framesOff);
    EXPECT_EQ(pad("TowerA").acceleration, 1);
    StandOn("TowerA");
    EXPECT_EQ(Bites(false, 0.2), (std::vector<int>{1}));
}

INSTANTIATE_TEST_SUITE_P(Moments, PadStepOff,
                         ::testing::Values(StepOffCase{"BetweenTicks", 18, 2},
                                           StepOffCase{"InTheFrameRightAfterATick", 16, 1}),
                         PrintedName());

TEST_F(ShopPads, ATowerPadWithoutPriceCompletesAtStartAndItsTowerGrows) {
    towerPrice = 0;
    // A full Load would settle in and run past the moment of interest, when the tower is in place
    // but has not begun to grow.
    LoadOnly(Pads());
    Frames(1);  // start, with the game still frozen behind the loading cover
    EXPECT_EQ(Prefs::GetInt("TowerA", 0), 1);
    EXPECT_FALSE(pad("TowerA").gameObject().activeSelf());
    GameObject& tower = *pad("TowerA").tower;
    EXPECT_TRUE(tower.activeSelf());
    EXPECT_EQ(tower.position(), pad("TowerA").gameObject().position());
    // Completion sets the scale to zero at once, and growing needs time to pass; the full size is
    // reached only after settling in.
    EXPECT_EQ(tower.localScale(), glm::vec3(0.0f));

    SettleIn();
    EXPECT_EQ(tower.localScale(), glm::vec3(1.0f));
}

// A finished tower pad is stored under its object name, so the mark for TowerB does not touch
// TowerA.
TEST_F(ShopPads, AFinishedTowerPadStaysFinished) {
    Prefs::SetInt("TowerB", 1);
    LoadPads();
    EXPECT_FALSE(pad("TowerB").gameObject().activeSelf());
    EXPECT_TRUE(pad("TowerB").tower->activeSelf());
    EXPECT_TRUE(pad("TowerA").gameObject().activeSelf());
}

// A stored price of 0 only removes the pad. It must not count as a new purchase: the world stays
// 0, the barrier stays down and the leaves stay shut.
TEST_F(ShopPads, AWorldPadSavedAsPaidIsGoneFromTheStart) {
    Prefs::SetInt("Price1", 0);
    LoadPads();
    EXPECT_FALSE(pad("Pad1").gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("World", 0), 0);
    EXPECT_FALSE(pad("Pad1").colliderDoor->activeSelf());
    EXPECT_FALSE(GamePlay::closeDoors);
    EXPECT_EQ(gamePlay().doors[2]->localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(ShopPads, WorldPadsStoreTheirPriceAtStart) {
    LoadPads();
    EXPECT_EQ(Prefs::GetInt("Price0", -1), 10);
    EXPECT_EQ(Prefs::GetInt("Price1", -1), 3);
    // The key this pad would have had if tower pads stored a price by sibling index as world pads
    // do.
    const int towerPlace = pad("TowerA").gameObject().GetSiblingIndex();
    EXPECT_FALSE(Prefs::HasKey("Price" + std::to_string(towerPlace))) << "tower pads keep no price";
    EXPECT_EQ(pad("Pad0").door1.get(), gamePlay().doors[0].get());
    EXPECT_EQ(pad("Pad1").door1.get(), gamePlay().doors[2].get());
    EXPECT_EQ(pad("Pad1").door2.get(), gamePlay().doors[3].get());
}

// 0.3 s holds two ticks, so each pad takes 1 + 2 = 3 and asks 7. After the reload TowerA asks 10
// again, yet the 3 paid into it are not returned: 100 - 6 = 94.
TEST_F(ShopPads, AHalfPaidWorldPadKeepsItsPriceAndATowerPadStartsOver) {
    Prefs::SetInt("Money", 100);
    LoadPads();
    StandOn("Pad0");
    Run(0.3);
    StandOn("TowerA");
    Run(0.3);
    ASSERT_EQ(pad("Pad0").price, 7);
    ASSERT_EQ(pad("TowerA").price, 7);
    EXPECT_EQ(Prefs::GetInt("Price0", -1), 7);

    Reload();
    EXPECT_EQ(pad("Pad0").price, 7);
    EXPECT_EQ(pad("Pad0").priceText->text, "7");
    EXPECT_EQ(pad("TowerA").price, 10);
    EXPECT_EQ(UIManager::moneyAmount, 94);
}

// Unlike Pad1 this pad lacks the NewWorld tag: it pays out at 1 + 2 = 3 but stays active and
// leaves the stored world alone.
TEST_F(ShopPads, ThePlainWorldPadStaysInPlaceWhenPaid) {
    Prefs::SetInt("Money", 100);
    worldPadPrice = 3;
    LoadPads();
    StandOn("Pad0");
    Run(0.5);
    EXPECT_EQ(pad("Pad0").price, 0);
    EXPECT_EQ(pad("Pad0").priceText->text, "0");
    EXPECT_TRUE(pad("Pad0").gameObject().activeSelf());
    // The mark is stored under the bare child index, not under the object name as for tower pads.
    EXPECT_EQ(Prefs::GetInt("0", 0), 1);
    EXPECT_EQ(Prefs::GetInt("World", 0), 0);
    EXPECT_EQ(UIManager::moneyAmount, 97);
}

// The price of 3 gems is gone after two ticks. Saved world, resolved base, barrier and flag must
// all have changed by then, while the leaves get a further 0.6 s to swing.
TEST_F(ShopPads, TheNewWorldPadOpensTheNextWorld) {
    Prefs::SetInt("Gem", 10);
    LoadPads();
    StandOn("Pad1");
    Run(0.3);
    EXPECT_EQ(UIManager::gemAmount, 7);
    EXPECT_EQ(Prefs::GetInt("Price1", -1), 0);
    EXPECT_EQ(Prefs::GetInt("World", 0), 1);
    EXPECT_EQ(gamePlay().bases.get(), &base(1));
    EXPECT_FALSE(pad("Pad1").gameObject().activeSelf());
    EXPECT_TRUE(pad("Pad1").colliderDoor->activeSelf());
    EXPECT_TRUE(GamePlay::closeDoors);

    Run(0.6);
    // The leaves of the pair turn opposite ways, and the second reads back as -130, not as 230.
    EXPECT_NEAR(gamePlay().doors[2]->localEulerAngles().z, 130.0f, 1e-2f);
    EXPECT_NEAR(gamePlay().doors[3]->localEulerAngles().z, -130.0f, 1e-2f);
    EXPECT_EQ(gamePlay().doors[0]->localEulerAngles(), glm::vec3(0.0f)) << "the other pad's leaves stay shut";
}

// A damaged store may hold any price for a world pad. One out of range would leave the pad
// asking for what can never be paid (below 0) or more than the map asks.
struct StoredPriceCase {
    const char* name;
    int storedPrice;
    // Decides how a negative price is mended. Pad 1 leads to world 1: with world 0 stored it is
    // still unsold and asks its 3 again, with world 1 stored it has been bought and goes to 0.
    int storedWorld;
    int price;  // what pad 1 (3 gems on the map) asks after the load
};

void PrintTo(const StoredPriceCase& c, std::ostream* os) {
    *os << c.name << ": stored " << c.storedPrice << " in world " << c.storedWorld << ", asks " << c.price;
}

class StoredWorldPrice : public ShopPads, public testing::WithParamInterface<StoredPriceCase> {};

// 2 lies between 0 and the map's 3 and is kept; 1000 drops to 3. The mended price must also be
// written back, or the next load would meet the damaged one again.
TEST_P(StoredWorldPrice, IsKeptInRangeOrMended) {
    const StoredPriceCase& c = GetParam();
    Prefs::SetInt("Price1", c.storedPrice);
    Prefs::SetInt("World", c.storedWorld);
    LoadPads();
    EXPECT_EQ(pad("Pad1").price, c.price);
    EXPECT_EQ(Prefs::GetInt("Price1", -1), c.price);
    EXPECT_EQ(pad("Pad1").gameObject().activeSelf(), c.price > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredWorldPrice,
    testing::Values(StoredPriceCase{"HalfPaidKept", 2, 0, 2}, StoredPriceCase{"NegativeBeforeItsWorld", -5, 0, 3},
                    StoredPriceCase{"NegativeInItsWorld", -5, 1, 0}, StoredPriceCase{"AboveTheMapsPrice", 1000, 0, 3}),
    [](const testing::TestParamInfo<StoredPriceCase>& param) { return std::string(param.param.name); });

}  // namespace
