// Walls and gate leaves: hammered up by builders, knocked down by zombies' blows.

#include <gtest/gtest.h>

#include "game/units/Building.h"
#include "game/units/support/BaseScene.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

using Structures = BaseScene;

TEST_F(Structures, StartUnbuiltWithNoHealth) {
    // World 1 gives a full point of 140 + 70 * 1 = 210, the same for walls and gate leaves.
    Prefs::SetInt("World", 1);
    structures = {{"Wall", {0.0f, 4.0f}}, {"Gate0", {2.0f, 4.0f}}, {"Gate1", {3.0f, 4.0f}}};
    Load();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(structure(i).activeSelf()) << i;
        EXPECT_EQ(building(i).health, 0) << i;
        EXPECT_EQ(building(i).fullHealthPoint, 210) << i;
        EXPECT_FALSE(building(i).fullHp) << i;
        EXPECT_FALSE(Listed(game().buildings(), structure(i))) << i;
    }
}

TEST_F(Structures, RepairRaisesByWorldPlusOneAndShowsTheStructure) {
    Prefs::SetInt("World", 2);
    structures = {{"Wall", {0.0f, 4.0f}}};
    Load();
    // Calling the repair directly, with no builder in the scene, separates what the structure does
    // itself from what its builder does. One call in world 2 adds 2 + 1 = 3.
    building(0).Repair();
    EXPECT_TRUE(structure(0).activeSelf());
    EXPECT_EQ(building(0).health, 3);
    // Listing a raised structure is the builder's part, not the structure's.
    EXPECT_FALSE(Listed(game().buildings(), structure(0)));
}

// A blow on a whole, standing structure (world 0: whole at 140).
struct BlowCase {
    int damage;
    int health;
    bool standing;  // active and listed
    // Standing and whole are separate: a damaged structure stays active and listed but loses
    // `fullHp`, which is what makes builders come to it.
    bool whole;
};

void PrintTo(const BlowCase& c, std::ostream* os) { *os << "blow of " << c.damage; }

class StructureBlow : public BaseScene, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(StructureBlow, TakesTheBlow) {
    const BlowCase& c = GetParam();
    structures = {{"Wall", {0.0f, 4.0f}}, {"Other", {0.0f, 8.0f}}};
    Load();
    MakeWhole(0);
    // The neighbour is whole as well, so a blow that reached the wrong structure would show.
    MakeWhole(1);
    building(0).ReceiveDamage(c.damage);
    EXPECT_EQ(building(0).health, c.health);
    EXPECT_EQ(structure(0).activeSelf(), c.standing);
    EXPECT_EQ(Listed(game().buildings(), structure(0)), c.standing);
    EXPECT_EQ(building(0).fullHp, c.whole);
    // The other structure stands untouched.
    EXPECT_TRUE(Listed(game().buildings(), structure(1)));
    EXPECT_TRUE(building(1).fullHp);
}

// A blow of 0 leaves the structure whole, and 10 is enough to end that. The edge of falling lies
// between 139, which leaves 1 health, and 140, which leaves none. A blow of 500 stops at 0 health
// instead of going negative.
INSTANTIATE_TEST_SUITE_P(Damage, StructureBlow,
                         ::testing::Values(BlowCase{0, 140, true, true}, BlowCase{10, 130, true, false},
                                           BlowCase{139, 1, true, false}, BlowCase{140, 0, false, false},
                                           BlowCase{500, 0, false, false}),
                         PrintedName());

}  // namespace
