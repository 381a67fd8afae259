/*
 * Exercises the pads that turn rescued followers into miners, builders or soldiers, and two pads
 * whose fill image grows while the hero stands on them. A test loads the pads at a chosen tutorial
 * step, rescues followers, puts the hero's body on a pad and lets time run. It then reads the
 * result from the unit lists and static texts of GamePlay, from Prefs, or from the pad's fill.
 * Followers must be rescued before the hero reaches a pad, because hiring takes them from
 * savedHostages.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/PadPrefab.h"
#include "content/Shapes.h"
#include "game/player/PlayerController.h"
#include "game/ui/Arrow.h"
#include "game/ui/PopUpScript.h"
#include "game/units/Builder.h"
#include "game/units/Hostage.h"
#include "game/units/Mine.h"
#include "game/units/MineController.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/units/support/MinersScene.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyReward.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

// The pads lie 4 units apart along x or 8 along z, so the hero's body touches one at a time.
// kOffThePads is 8 units behind the last row.
constexpr glm::vec3 kMinerPadAt{-4.0f, 0.0f, -12.0f};
constexpr glm::vec3 kBuilderPadAt{0.0f, 0.0f, -12.0f};
constexpr glm::vec3 kSoldierPadAt{4.0f, 0.0f, -12.0f};
constexpr glm::vec3 kRewardPadAt{-4.0f, 0.0f, -20.0f};
constexpr glm::vec3 kMinePadAt{4.0f, 0.0f, -20.0f};
constexpr glm::vec3 kOffThePads{0.0f, 0.0f, -28.0f};

// A reward pad as the map has them: the tagged pad two levels below the object that rewards.
GameObject* RewardPad(Scene& scene, const char* owner, glm::vec3 at, const char* tag) {
    // The chain is root, Holder, pad, so callers get back to the rewarding object with
    // parent()->parent(). A change in the nesting here must be matched in LoadPads.
    GameObject* root = Shapes::Empty(scene, owner, nullptr, at);
    return PadPrefab::Reward(scene, std::string(owner) + "Pad", Shapes::Empty(scene, "Holder", root), {}, tag);
}

class HiringTest : public MinersScene {
protected:
    // Step 4 is the default because all three hiring pads hire at it without moving the tutorial
    // on. The step is stored before the scene loads, so whatever starts up with the scene already
    // finds it.
    void LoadPads(int tutorial = 4) {
        Prefs::SetInt("Tutorial", tutorial);
        LoadUnits([this](Scene& scene) {
            PadPrefab::Trigger(scene, "MinerPad", nullptr, kMinerPadAt, "Mine", 2.0f, {});
            PadPrefab::Trigger(scene, "BuilderPad", nullptr, kBuilderPadAt, "Builder", 2.0f, {});
            PadPrefab::Trigger(scene, "SoldierPad", nullptr, kSoldierPadAt, "Warrior", 2.0f, {});
            rewardPad = RewardPad(scene, "Pile", kRewardPadAt, "Reward");
            // The behaviour sits on the root and not on the pad, two parents up from the tagged
            // object.
            rewardPad->parent()->parent()->AddComponent<MoneyReward>();
            minePad = RewardPad(scene, "DecoyMine", kMinePadAt, "MineExplosion");
            minePad->parent()->parent()->AddComponent<Mine>();
            Shapes::Empty(scene, "MineController", nullptr)->AddComponent<MineController>();
        });
    }

    // `count` hostages rescued one after the other, standing beside the hero.
    void Rescue(int count) {
        // The hero's position is read once, so the whole group is laid out around a single point.
        // For three hostages the last one stands at (0.5, 0, 0.6) from him, about 0.78 units away.
        const glm::vec3 hero = PlayerController::instance->gameObject().position();
        for (int i = 0; i < count; ++i) {
            GameObject& h = hostage(i);
            h.SetPosition(hero + glm::vec3(0.5f, 0.0f, 0.3f * static_cast<float>(i)));
            h.SetActive(true);
            // One frame for each hostage makes the rescue order equal the index order. Showing
            // them all in the same frame would leave the order of the chain to the update order.
            Frames(1);
        }
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, so a
        // wrong count here can bring further failures after it.
        ASSERT_EQ(gamePlay().savedHostages.size(), static_cast<size_t>(count));
    }

    // The index is the place in the chain at the time of the call, and a hire shifts it. Tests
    // that follow one unit through a hire keep the returned reference, since the same object goes
    // on as the new unit.
    GameObject& follower(size_t i) const { return *gamePlay().savedHostages[i]; }
    // The object must still be a hostage: a hired one has lost its Hostage component, and the
    // lookup would give null.
    static const GameObject* LeaderOf(const GameObject& h) { return h.GetComponent<Hostage>()->playerToFollow.get(); }
    // Expects the Image on the pad's first child; 0 is an empty pad and 1 a full one.
    float Fill(const GameObject* pad) const { return pad->GetChild(0)->GetComponent<Image>()->fillAmount(); }

    // Both pointers stay null until LoadPads has run.
    GameObject* rewardPad = nullptr;
    GameObject* minePad = nullptr;
};

TEST_F(HiringTest, OneFollowerBecomesAMinerPerPaceOfStanding) {
    LoadPads();
    // The three followers below match this limit exactly, so the last text reads "3/3" and nobody
    // is left over.
    ASSERT_EQ(GamePlay::minerLimit, 3);
    Rescue(3);
    GameObject& first = follower(0);
    PutHeroBody(kMinerPadAt);
    Run(0.25);
    EXPECT_TRUE(gamePlay().miners.empty());

    // Now 0.35 s in total. Exactly one hire by then, none at 0.25 s and all three by 1.0 s fit a
    // pace of about 0.3 s: hires at 0.3, 0.6 and 0.9 s.
    Run(0.1);
    ASSERT_EQ(gamePlay().miners.size(), 1u);
    EXPECT_EQ(gamePlay().miners[0], &first) << "the follower nearest the hero is hired";
    EXPECT_EQ(GamePlay::minerText->text, "1/3");
    EXPECT_NE(first.GetComponent<Miner>(), nullptr);
    EXPECT_EQ(first.GetComponent<Hostage>(), nullptr) << "never a hostage and a miner at once";

    Run(0.65);
    EXPECT_EQ(gamePlay().miners.size(), 3u);
    EXPECT_EQ(GamePlay::minerText->text, "3/3");
    EXPECT_TRUE(gamePlay().savedHostages.empty());
}

struct LimitCase {
    const char* name;
    // Selects the unit list to read and must be the tag LoadPads gave the pad at `pad`; a mismatch
    // would check a list that the pad does not fill.
    const char* tag;
    glm::vec3 pad;
    int limit;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class HiringLimit : public HiringTest, public ::testing::WithParamInterface<LimitCase> {
protected:
    // Returns the live list of the current GamePlay, so it reflects hires made before the call. A
    // tag other than "Mine" or "Builder" ends up at the soldiers.
    static std::vector<Ref<GameObject>>& Units(const char* tag) {
        GamePlay& game = *GamePlay::instance;
        if (std::string(tag) == "Mine") return game.miners;
        return std::string(tag) == "Builder" ? game.builders : game.soldiers;
    }
};

TEST_P(HiringLimit, TheLimitStopsHiringAndAHireClosesUpTheChain) {
    const LimitCase& c = GetParam();
    LoadPads();
    // All three limits get the same value, so one test body serves every pad whichever limit that
    // pad reads.
    GamePlay::minerLimit = GamePlay::builderLimit = GamePlay::soldierLimit = c.limit;
    Rescue(2);
    // Taken before the hire, while this hostage is still at index 1. With a limit of 1 it has to
    // be found at index 0 afterwards.
    GameObject& second = follower(1);
    PutHeroBody(c.pad);
    // A second is enough for three hires on the miner pad, so a follower left over there was
    // stopped by the limit and not by lack of time.
    Run(1.0);

    EXPECT_EQ(static_cast<int>(Units(c.tag).size()), c.limit);
    // With a limit of 0 both followers remain, with 1 one does. The assertion is fatal because
    // follower(0) would read past the end of an empty list.
    ASSERT_EQ(gamePlay().savedHostages.size(), static_cast<size_t>(2 - c.limit)) << "the chain is read below";
    if (c.limit == 1) {
        EXPECT_EQ(&follower(0), &second);
        EXPECT_EQ(LeaderOf(second), &PlayerController::instance->gameObject()) << "the old second follows the hero";
    }
}

// Each pad is tried with a limit of 0, where nobody may be hired, and of 1, where the second of
// two followers must stay behind.
INSTANTIATE_TEST_SUITE_P(Pads, HiringLimit,
                         ::testing::Values(LimitCase{"MinersFull", "Mine", kMinerPadAt, 0},
                                           LimitCase{"OneMiner", "Mine", kMinerPadAt, 1},
                                           LimitCase{"BuildersFull", "Builder", kBuilderPadAt, 0},
                                           LimitCase{"OneBuilder", "Builder", kBuilderPadAt, 1},
                                           LimitCase{"SoldiersFull", "Warrior", kSoldierPadAt, 0},
                                           LimitCase{"OneSoldier", "Warrior", kSoldierPadAt, 1}),
                         [](const auto& c) { return c.param.name; });

TEST_F(HiringTest, HiringUnitsOfOtherKindsGivesTheirBehaviour) {
    LoadPads();
    Rescue(2);
    GameObject& first = follower(0);
    GameObject& second = follower(1);
    PutHeroBody(kBuilderPadAt);
    // Long enough for one hire and too short for two. The second follower is therefore still free,
    // and now first in the chain, when the hero moves to the soldier pad.
    Run(0.35);
    PutHeroBody(kSoldierPadAt);
    Run(0.35);
    EXPECT_NE(first.GetComponent<Builder>(), nullptr);
    EXPECT_NE(second.GetComponent<Warrior>(), nullptr);
    EXPECT_EQ(GamePlay::builderText->text, "1/3");
    EXPECT_EQ(GamePlay::soldierText->text, "1/3");
}

struct TutorialCase {
    int step;
    bool hires;
    // Equal to `step` where the pad must leave the tutorial alone.
    int stepAfter;
    int card;  // the tutorial card opened, or -1
};

void PrintTo(const TutorialCase& c, std::ostream* os) { *os << "tutorial step " << c.step; }

class MinerPadTutorial : public HiringTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(MinerPadTutorial, TheTutorialStepGatesTheMinerPad) {
    const TutorialCase& c = GetParam();
    LoadPads(c.step);
    Rescue(1);
    Prefs::SetInt("Tutorial", c.step);  // a rescue may have raised it
    PutHeroBody(kMinerPadAt);
    // A little more than one hiring pace, so an empty list means that the step refused the hire.
    Run(0.4);
    EXPECT_EQ(gamePlay().miners.size(), c.hires ? 1u : 0u);
    EXPECT_EQ(Prefs::GetInt("Tutorial", 0), c.stepAfter);
    EXPECT_EQ(PopUpScript::instance->lastTutorialCard, c.card);
}

// Step 3 is the one that hires, moves on to 4 and opens card 2. Step 4 hires with no effect on the
// tutorial, while 2 and 7 refuse.
INSTANTIATE_TEST_SUITE_P(Steps, MinerPadTutorial,
                         ::testing::Values(TutorialCase{2, false, 2, -1}, TutorialCase{3, true, 4, 2},
                                           TutorialCase{4, true, 4, -1}, TutorialCase{7, false, 7, -1}),
                         [](const auto& c) { return "Step" + std::to_string(c.param.step); });

struct BuilderTutorialCase {
    const char* name;
    int step;
    bool arrowShown;
    bool hires;
};

void PrintTo(const BuilderTutorialCase& c, std::ostream* os) { *os << c.name; }

class BuilderPadTutorial : public HiringTest, public ::testing::WithParamInterface<BuilderTutorialCase> {};

// While the second hostage follows, the builder pad waits only as long as the arrow shows the way
// to the miner pad.
TEST_P(BuilderPadTutorial, TheTutorialStepAndTheArrowGateTheBuilderPad) {
    const BuilderTutorialCase& c = GetParam();
    LoadPads(c.step);
    Rescue(1);
    Prefs::SetInt("Tutorial", c.step);  // a rescue may have raised it
    // Set last, just before the hero steps on the pad, so nothing that runs during the load or the
    // rescue can overwrite the static flag.
    Arrow::isVisible = c.arrowShown;
    PutHeroBody(kBuilderPadAt);
    Run(0.4);
    EXPECT_EQ(gamePlay().builders.size(), c.hires ? 1u : 0u);
}

// The two cases at step 3 differ in the arrow alone, which pins the refusal on it. At steps 2 and
// 7 the pad refuses although no arrow is shown.
INSTANTIATE_TEST_SUITE_P(Steps, BuilderPadTutorial,
                         ::testing::Values(BuilderTutorialCase{"FirstHostage", 1, false, true},
                                           BuilderTutorialCase{"BuilderJustHired", 2, false, false},
                                           BuilderTutorialCase{"SecondHostageArrowShown", 3, true, false},
                                           BuilderTutorialCase{"SecondHostageArrowGone", 3, false, true},
                                           BuilderTutorialCase{"WorldHostage", 7, false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

class SoldierPadTutorial : public HiringTest, public ::testing::WithParamInterface<TutorialCase> {};

// Early on the follower belongs to the builder and the miner pads the arrow shows.
TEST_P(SoldierPadTutorial, TheEarlyStepsKeepTheFollowerForTheArrowsPad) {
    const TutorialCase& c = GetParam();
    LoadPads(c.step);
    Rescue(1);
    Prefs::SetInt("Tutorial", c.step);  // a rescue may have raised it
    PutHeroBody(kSoldierPadAt);
    Run(0.4);
    EXPECT_EQ(gamePlay().soldiers.size(), c.hires ? 1u : 0u);
    EXPECT_EQ(Prefs::GetInt("Tutorial", 0), c.stepAfter);
    EXPECT_EQ(PopUpScript::instance->lastTutorialCard, c.card);
}

// Step 7 hires, moves on to 8 and opens card 0. Step 4 hires silently, and steps 1 and 3 keep the
// follower.
INSTANTIATE_TEST_SUITE_P(Steps, SoldierPadTutorial,
                         ::testing::Values(TutorialCase{1, false, 1, -1}, TutorialCase{3, false, 3, -1},
                                           TutorialCase{4, true, 4, -1}, TutorialCase{7, true, 8, 0}),
                         [](const auto& c) { return "Step" + std::to_string(c.param.step); });

TEST_F(HiringTest, LeavingARewardPadBeforeItFillsCancelsTheOffer) {
    LoadPads();
    PutHeroBody(kRewardPadAt);
    // Just short of the 1.5 s the pad needs: 1.4 / 1.5 is about 0.93, between the two bounds
    // below.
    Run(1.4);
    EXPECT_GT(Fill(rewardPad), 0.9f);
    EXPECT_LT(Fill(rewardPad), 1.0f);

    PutHeroBody(kOffThePads);
    Run(0.05);
    EXPECT_EQ(Fill(rewardPad), 0.0f);
    Run(0.5);
    EXPECT_EQ(Fill(rewardPad), 0.0f) << "the cancelled fill does not run on";

    // Staying the whole 1.5 s asks for the ad; with none ready the pad empties while the hero stands on it.
    PutHeroBody(kRewardPadAt);
    // From empty, 1.0 / 1.5 gives about 0.67. A fill resumed at 0.93 would have run out after
    // another 0.1 s and have been emptied by now.
    Run(1.0);
    EXPECT_GT(Fill(rewardPad), 0.5f) << "the fill starts from the beginning";
    // 1.6 s in all, past the 1.5 s. Exactly 0 also shows that the pad does not start over while
    // the hero stays, since 0.1 s of a new fill would already show.
    Run(0.6);
    EXPECT_EQ(Fill(rewardPad), 0.0f);
}

TEST_F(HiringTest, AMinePadDoesNothingWhileADecoyMineWaits) {
    LoadPads();
    // This is the root that LoadPads put above minePad, so the mine made active is the owner of
    // the very pad under test.
    GameObject& other = *SceneManager::GetActiveScene().FindByName("DecoyMine");
    MineController::ActivateMine(other);
    PutHeroBody(kMinePadAt);
    Run(0.5);
    EXPECT_EQ(Fill(minePad), 0.0f);
    // The hero keeps standing on the pad here. Clearing the active mine must not start the fill by
    // itself.
    MineController::DeactivateMine();
    Run(0.5);
    EXPECT_EQ(Fill(minePad), 0.0f) << "the pad acts on the first touch only";
    PutHeroBody(kOffThePads);
    // Time off the pad lets the contact end, so that the return counts as a new first touch.
    Run(0.1);
    PutHeroBody(kMinePadAt);
    Run(0.5);
    EXPECT_GT(Fill(minePad), 0.0f);
}

}  // namespace
