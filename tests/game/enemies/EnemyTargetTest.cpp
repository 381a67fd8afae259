// How a zombie chooses what to walk to and strike, and how a decoy mine takes that over.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/support/ZombieScene.h"
#include "game/player/PlayerController.h"
#include "game/units/Building.h"
#include "game/units/MineController.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "support/Printers.h"

namespace {

// An `UnbuiltStructure` is listed among the buildings like any other, but its object is inactive.
enum class Kind { Structure, UnbuiltStructure, Miner, Hero };

struct Candidate {
    Kind kind;
    float distance;
    float bearingDegrees;  // around the zombie, so that no two candidates overlap
};

struct TargetCase {
    const char* name;
    std::vector<Candidate> candidates;
    bool heroDead;
    int chosen;  // index into `candidates`
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// Bearing 0 points along +x and 90 along +z, so At(5.4, 90) is about (0, 0, 5.4). The zombie
// stands at the origin, which makes `distance` its distance to the candidate.
glm::vec3 At(float distance, float bearingDegrees) {
    const float a = glm::radians(bearingDegrees);
    return {distance * std::cos(a), 0.0f, distance * std::sin(a)};
}

class EnemyTargetChoice : public ZombieScene, public ::testing::WithParamInterface<TargetCase> {};

// Puts the candidates into the scene in table order, runs one step and compares the zombie's aim
// with the expected one. Every branch must push exactly one object, so that `placed` keeps the
// same indices as `candidates`.
TEST_P(EnemyTargetChoice, PicksTheExpectedCandidate) {
    const TargetCase& c = GetParam();
    Load();
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    std::vector<GameObject*> placed;
    for (const Candidate& candidate : c.candidates) {
        const glm::vec3 at = At(candidate.distance, candidate.bearingDegrees);
        switch (candidate.kind) {
            case Kind::Structure:
                placed.push_back(&Structure(at, 100).gameObject());
                break;
            case Kind::UnbuiltStructure: {
                GameObject& structure = Structure(at, 100).gameObject();
                // Switched off only after it was listed, so the choice has to skip it for being
                // inactive and not for being absent.
                structure.SetActive(false);
                placed.push_back(&structure);
                break;
            }
            case Kind::Miner:
                placed.push_back(&Prop("Miner", at));
                // Being on this list is what makes a plain object a miner to the zombies.
                gamePlay().miners.emplace_back(placed.back());
                break;
            case Kind::Hero:
                // The scene has one hero, who is moved and not created. In cases without a hero
                // candidate he stays 500 units away.
                hero().gameObject().SetPosition(at);
                placed.push_back(&hero().gameObject());
                break;
        }
    }
    hero().dead = c.heroDead;

    Step();
    EXPECT_EQ(enemy.aim.get(), placed[static_cast<size_t>(c.chosen)]);
}

// The distances sit just either side of each limit. A miner at 5.4 beats a building at 5.0 because
// the gap is under 0.5, and at 5.6 it loses. The hero wins at 2.9 and loses at 3.1, the limit
// being 3. Case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyTargetChoice,
    ::testing::Values(
        TargetCase{
            "MinerWithinHalfAUnitBeyondABuilding", {{Kind::Structure, 5.0f, 0}, {Kind::Miner, 5.4f, 90}}, false, 1},
        TargetCase{"BuildingWhenTheMinerIsOverHalfAUnitFarther",
                   {{Kind::Structure, 5.0f, 0}, {Kind::Miner, 5.6f, 90}},
                   false,
                   0},
        TargetCase{"EarlierOfTwoEquallyNearMiners", {{Kind::Miner, 4.0f, 0}, {Kind::Miner, 4.0f, 180}}, false, 0},
        TargetCase{"LivingHeroWithinThreeUnitsBeatsANearerBuilding",
                   {{Kind::Structure, 1.0f, 0}, {Kind::Hero, 2.9f, 90}},
                   false,
                   1},
        TargetCase{"NearerBuildingWhenTheHeroIsBeyondThreeUnits",
                   {{Kind::Structure, 1.0f, 0}, {Kind::Hero, 3.1f, 90}},
                   false,
                   0},
        TargetCase{"BuildingWhenTheNearHeroIsDead", {{Kind::Structure, 1.0f, 0}, {Kind::Hero, 2.9f, 90}}, true, 0},
        TargetCase{"NeverAnUnbuiltStructure", {{Kind::UnbuiltStructure, 1.0f, 0}, {Kind::Miner, 8.0f, 90}}, false, 1}),
    [](const ::testing::TestParamInfo<TargetCase>& caseInfo) { return std::string(caseInfo.param.name); });

class EnemyTarget : public ZombieScene {};

TEST_F(EnemyTarget, KeepsItsLastTargetWhenNothingQualifies) {
    Load();
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    Building& wall = Structure({2.0f, 0.0f, 0.0f}, 100);
    Step();
    // Asserted first, so that the last check shows a target kept and not one that was never taken.
    ASSERT_EQ(enemy.aim.get(), &wall.gameObject());

    // The wall falls and the hero is dead: the zombie holds on to the fallen wall.
    wall.ReceiveDamage(100);
    hero().dead = true;
    Step();
    EXPECT_EQ(enemy.aim.get(), &wall.gameObject());
}

TEST_F(EnemyTarget, GoesForAStructureWhereItStandsThisStep) {
    Load();
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    Building& nearer = Structure({2.0f, 0.0f, 0.0f}, 100);
    Building& farther = Structure({0.0f, 0.0f, 5.0f}, 100);
    Step();
    ASSERT_EQ(enemy.aim.get(), &nearer.gameObject());

    // Between steps the nearer one is carried off (as a swinging gate leaf moves): the zombie
    // measures it where it stands now.
    nearer.gameObject().SetPosition({9.0f, 0.0f, 0.0f});
    // The distances are now 9 and 5, so the choice flips. A position remembered from the last step
    // would still say 2.
    Step();
    EXPECT_EQ(enemy.aim.get(), &farther.gameObject());

    // One raised nearer still, since the last step, is seen at once.
    Building& raised = Structure({0.0f, 0.0f, -1.0f}, 100);
    // The new structure is 1 unit away against 5. It joined the list in mid-play, so the zombies
    // cannot work from a list made at load.
    Step();
    EXPECT_EQ(enemy.aim.get(), &raised.gameObject());
}

TEST_F(EnemyTarget, DecoyMineDrawsEveryZombieKeepsItsPoseAndTakesEveryBlow) {
    Load();
    Enemy& first = Spawn(0, glm::vec3(0.0f));
    Enemy& second = Spawn(1, {10.0f, 0.0f, 0.0f});
    // Each zombie has a wall 1 unit away and the pairs are 10 units apart, so both take up the
    // attack pose at their own wall. With 1000 health the walls outlast the blows struck before
    // the mine is laid.
    Building& nearFirst = Structure({1.0f, 0.0f, 0.0f}, 1000);
    Building& nearSecond = Structure({11.0f, 0.0f, 0.0f}, 1000);
    Run(0.1);
    ASSERT_TRUE(first.anim->GetBool("Attack"));
    ASSERT_FALSE(first.anim->GetBool("Run"));

    // The mine lies within reach of the first zombie, beside the wall it was striking.
    GameObject& mine = Prop("Mine", {0.0f, 0.0f, 2.0f});
    MineController::ActivateMine(mine);
    // Read after the mine is active, because the walls may already have lost health. From here on
    // they must lose none.
    const int firstWall = nearFirst.health;
    const int secondWall = nearSecond.health;
    Step();
    EXPECT_EQ(first.aim.get(), &mine);
    EXPECT_EQ(second.aim.get(), &mine);

    // Called by hand, as a blow that lands while the aim is already on the mine.
    first.Hit();
    EXPECT_EQ(first.aim.get(), &mine) << "a blow at the mine only makes it look again";
    // Walking to the mine and striking on through the attack animation for three seconds.
    Run(3.0);
    EXPECT_EQ(nearFirst.health, firstWall);
    EXPECT_EQ(nearSecond.health, secondWall);
    EXPECT_TRUE(first.anim->GetBool("Attack")) << "the pose from before the mine is kept";
    EXPECT_FALSE(first.anim->GetBool("Run"));
    EXPECT_TRUE(second.anim->GetBool("Attack")) << "far from anything in reach, and still in its pose";
    // It started about 10.2 units from the mine, so being under 5 means it has walked more than
    // half the way.
    EXPECT_LT(glm::distance(second.gameObject().position(), mine.position()), 5.0f) << "walked to the mine";

    // Ends the override, and the next step goes back to choosing by distance: the wall 1 unit away
    // is the nearest again.
    MineController::DeactivateMine();
    Step();
    EXPECT_EQ(first.aim.get(), &nearFirst.gameObject()) << "after the blast the zombies choose again";
}

}  // namespace
