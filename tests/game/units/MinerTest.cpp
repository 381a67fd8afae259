/*
 * Follows miners through their round trip: reserve a place on the gem stack, walk to a mine, dig,
 * carry the gem back and set out again. The central number is plannedGems, which counts landed
 * gems plus places promised to miners under way and must not pass the size of the stack. Progress
 * is read from the Animator flags Walk, Work and Carry, and the RunUntil helpers step frames until
 * these reach a wanted state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/units/Hostage.h"
#include "game/units/Miner.h"
#include "game/units/support/MinersScene.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kNear = 1e-3f;  // a walk ends exactly on its end point

class MinerTest : public MinersScene {
protected:
    void SetUp() override { LoadUnits(); }

    static Animator& AnimOf(const Miner& miner) { return *miner.gameObject().GetChild(0)->GetComponent<Animator>(); }
    static float DistanceTo(const Miner& miner, const GameObject& place) {
        return glm::distance(miner.gameObject().position(), place.position());
    }
    // Runs frames until `done` holds, for at most `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, double limit = 30.0) {
        for (double t = 0.0; t < limit; t += kFrame) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    // Runs until the miner has walked up to a mine and digs; true when it digs `gap` from `mine`.
    bool RunUntilDigging(const Miner& miner, const GameObject& mine) {
        // The distance is checked only once digging has begun. A miner that digs at another mine
        // therefore gives false, as does a timeout.
        return RunUntil([&] { return AnimOf(miner).GetBool("Work"); }) &&
               std::abs(DistanceTo(miner, mine) - 1.0f) < kNear;
    }
    // Runs until the miner has handed a gem over at the collect place.
    bool RunUntilHandedOver(const Miner& miner) {
        // A miner on its way out also walks without carrying, so call this only after digging has
        // begun; otherwise it returns true after the first frame.
        return RunUntil([&] { return !AnimOf(miner).GetBool("Carry") && AnimOf(miner).GetBool("Walk"); });
    }
};

struct ReservationCase {
    const char* name;
    int alreadyPlanned;  // places of the six on the stack already promised
    int miners;
    int working;  // miners that set out
};

void PrintTo(const ReservationCase& c, std::ostream* os) { *os << c.name; }

class MinerReservation : public MinerTest, public ::testing::WithParamInterface<ReservationCase> {};

TEST_P(MinerReservation, EachTripReservesAStackPlaceWhileThereIsRoom) {
    const ReservationCase& c = GetParam();
    // Set before any miner is made, because a miner tries to reserve its place as soon as it is
    // created.
    gamePlay().plannedGems = c.alreadyPlanned;
    int working = 0;
    for (int i = 0; i < c.miners; ++i) {
        const Miner& miner = MakeMiner(i);
        // Read straight after creation, with no frame in between: the decision to set out is
        // already made by then.
        working += miner.isWorking ? 1 : 0;
        EXPECT_EQ(AnimOf(miner).GetBool("Walk"), miner.isWorking) << "a waiting miner does not set out";
    }
    EXPECT_EQ(working, c.working);
    EXPECT_EQ(gamePlay().plannedGems, c.alreadyPlanned + c.working);
    EXPECT_LE(gamePlay().plannedGems, kStackSlots);
}

// In the OneLeft case 5 places are promised and two miners arrive: the first takes the sixth, the
// second has to wait, and the plan ends at 6.
INSTANTIATE_TEST_SUITE_P(Stack, MinerReservation,
                         ::testing::Values(ReservationCase{"Empty", 0, 3, 3}, ReservationCase{"OneLeft", 5, 2, 1},
                                           ReservationCase{"Full", WorldScene::kStackSlots, 2, 0}),
                         [](const auto& c) { return c.param.name; });

TEST_F(MinerTest, ATripDigsTwoSecondsAndLandsTheGemOnTheStack) {
    Miner& miner = MakeMiner(0);
    EXPECT_EQ(gamePlay().miners.size(), 1u);
    ASSERT_TRUE(RunUntilDigging(miner, mine(0))) << "the first miner works at the first mine, one unit short";
    Animator& anim = AnimOf(miner);
    EXPECT_FALSE(miner.gem->activeSelf());

    // The two runs, 1.9 s and then 0.2 s more, put one check on each side of the two-second mark.
    Run(1.9);
    EXPECT_FALSE(anim.GetBool("Carry")) << "it digs for 2 s";
    Run(0.2);
    EXPECT_TRUE(anim.GetBool("Carry"));
    EXPECT_TRUE(miner.gem->activeSelf()) << "the gem shows in the hand for the way back";

    ASSERT_TRUE(RunUntilHandedOver(miner));
    EXPECT_NEAR(DistanceTo(miner, collectPlace()), 1.2f, kNear);
    // Time for the gem to reach the stack after it left the hand; the landed counters are read
    // only then.
    Run(0.5);
    EXPECT_EQ(gamePlay().gemIndex, 1);
    EXPECT_EQ(gamePlay().collectedCrystals, 1);
    EXPECT_EQ(gamePlay().plannedGems, 2) << "the landed gem plus the next trip's place";
    EXPECT_TRUE(miner.isWorking);
    EXPECT_TRUE(anim.GetBool("Walk"));
}

TEST_F(MinerTest, TakingAGemSendsTheWaitingMinersBack) {
    // A full stack of landed gems.
    GamePlay& game = gamePlay();
    // All three counters are equal, so every planned gem has landed and no place is merely
    // promised.
    game.plannedGems = game.gemIndex = game.collectedCrystals = kStackSlots;
    Miner& first = MakeMiner(0);
    Miner& second = MakeMiner(1);
    ASSERT_FALSE(first.isWorking);
    ASSERT_FALSE(second.isWorking);

    // Takes one gem and sends a miner off within the same call. The plan falls from 6 to 5 and
    // returns to 6, which is why it looks unchanged below.
    game.GetGem();
    EXPECT_TRUE(first.isWorking) << "the freed place goes to the first waiting miner";
    EXPECT_FALSE(second.isWorking);
    EXPECT_EQ(game.plannedGems, kStackSlots);
    EXPECT_TRUE(AnimOf(first).GetBool("Walk"));
    const float before = DistanceTo(first, mine(0));
    Run(1.0);
    EXPECT_LT(DistanceTo(first, mine(0)), before) << "it walks to its mine";
}

TEST_F(MinerTest, ADeadMinerFreesItsPlaceAndBecomesAHiddenHostage) {
    GamePlay::minerLimit = 3;
    // Leaves exactly one place, so the digger gets it and the second miner has to wait.
    gamePlay().plannedGems = kStackSlots - 1;
    Miner& digger = MakeMiner(0);
    Miner& waiter = MakeMiner(1);
    ASSERT_TRUE(RunUntilDigging(digger, mine(0)));
    Run(1.0);  // digging
    // Remembered before the death, to show later that the gem being dug never arrives.
    const int landedBefore = gamePlay().gemIndex;

    digger.ReceiveDamage(digger.health);
    EXPECT_FALSE(digger.isAlive);
    EXPECT_EQ(gamePlay().plannedGems, kStackSlots - 1) << "its reserved place is free again";
    EXPECT_EQ(gamePlay().miners.size(), 1u);
    EXPECT_EQ(GamePlay::minerText->text, "1/3");
    EXPECT_EQ(BodyColor(digger.gameObject()), PaletteColor(0));
    // The body can still be hit while it lies there. Freeing the place twice would bring the plan
    // below the number of gems really promised.
    digger.ReceiveDamage(50);
    EXPECT_EQ(gamePlay().plannedGems, kStackSlots - 1) << "a second blow on the body frees nothing more";

    waiter.GoMining();
    EXPECT_TRUE(waiter.isWorking) << "the freed place can be used by another miner";

    // The body is kept as a game object because the Miner component is gone once it turns into a
    // hostage; `digger` must not be used after that.
    GameObject& body = digger.gameObject();
    // 3.8 s and then 0.4 s more bracket the roughly four seconds the body lies there, with the
    // short steps before it left out of account.
    Run(3.8);
    EXPECT_TRUE(body.activeSelf());
    Run(0.4);
    EXPECT_FALSE(body.activeSelf());
    EXPECT_EQ(body.GetComponent<Miner>(), nullptr);
    EXPECT_NE(body.GetComponent<Hostage>(), nullptr);
    EXPECT_EQ(gamePlay().gemIndex, landedBefore) << "the dead miner never hands its gem over";
}

TEST_F(MinerTest, MinersShareTheMinesByTheirPlaceInTheList) {
    Miner& first = MakeMiner(0);
    Miner& second = MakeMiner(1);
    ASSERT_TRUE(RunUntilDigging(second, mine(1))) << "the second miner works at the second mine";
    // Removing the first miner moves the second up to index 0. It keeps its present mine until the
    // trip is over, since the choice is made anew for each trip.
    first.Die();
    // On its next trip the second miner is first in the list, so it goes to the first mine.
    ASSERT_TRUE(RunUntilHandedOver(second));
    EXPECT_TRUE(RunUntilDigging(second, mine(0)));
}

TEST_F(MinerTest, ABlowFlashesTheBodyAndShowsTheHealthBar) {
    Miner& miner = MakeMiner(0);
    // The bar's index is the unit's sibling index plus one, so the unit at index 0 uses bar 1.
    GameObject& bar = *gamePlay().healthBarParent->GetChild(miner.gameObject().GetSiblingIndex() + 1);
    const int full = miner.health;
    miner.ReceiveDamage(10);
    EXPECT_EQ(miner.health, full - 10);
    EXPECT_EQ(BodyColor(miner.gameObject()), PaletteColor(4));
    EXPECT_TRUE(bar.activeSelf());
    Run(0.2);
    // The flash colour, palette entry 4, gives way to the miner's own entry 2 within 0.2 s.
    EXPECT_EQ(BodyColor(miner.gameObject()), PaletteColor(2));
}

}  // namespace
