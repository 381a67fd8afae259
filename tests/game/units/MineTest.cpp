/*
 * Follows a decoy mine from being set to its blast, and the zombies it draws in the meantime. The
 * fixture builds and wires the mine, then time is run up to just before and just past the
 * fifteen-second mark, so both sides of the limit are seen. The active flag and the mine's
 * transform are static members of MineController, shared by the mine and the checks on the
 * zombies' aim.
 */
#include <gtest/gtest.h>

#include "content/DecoyMinePrefab.h"
#include "content/MinersWiring.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/support/ZombieScene.h"
#include "game/units/Building.h"
#include "game/units/Mine.h"
#include "game/units/MineController.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/Printers.h"

namespace {

// Ten units from the wall that stands at the origin, which keeps the wall outside the five-unit
// blast.
constexpr glm::vec3 kMineAt{10.0f, 0.0f, 0.0f};

class MineTest : public ZombieScene {
protected:
    // The map's decoy mine, wired as the game wires it, at `kMineAt`.
    Mine& PlaceDecoyMine() {
        Scene& scene = engine.scenes().active();
        const DecoyMinePrefab::Parts parts = DecoyMinePrefab::Build(scene, nullptr, 0, kMineAt);
        // Wiring is given the whole scene, so the mine has to be built first.
        MinersWiring::Wire(scene);
        fuse = parts.fuse;
        blast = parts.blast;
        Step();  // the controller starts (clearing the flag) before any mine is set, as at scene start
        return *parts.root->GetComponent<Mine>();
    }

    // Both pointers are null until PlaceDecoyMine has run, and belong to the scene's objects, not
    // to the fixture.
    ParticleSystem* fuse = nullptr;
    ParticleSystem* blast = nullptr;
};

TEST_F(MineTest, ItDrawsEveryZombieForFifteenSecondsThenKillsThoseWithinFiveUnits) {
    Load(Layout{.zombies = 4});
    Building& wall = Structure({0.0f, 0.0f, 0.0f}, 500);
    Enemy& atTheWall = Spawn(0, {0.0f, 0.0f, 1.0f});
    // Far enough to show that the lure has no short range, and that being drawn does not mean
    // being killed.
    Enemy& farAway = Spawn(1, {10.0f, 0.0f, 200.0f});
    Run(1.0);
    ASSERT_EQ(atTheWall.aim, &wall.gameObject()) << "the zombie should be attacking the wall before the mine";

    Mine& mine = PlaceDecoyMine();
    ASSERT_NE(fuse, nullptr);
    // Read after the zombie has had a second at the wall, so the later comparison covers only the
    // time with the mine set.
    const int wallHealth = wall.health;
    mine.SetMine();
    EXPECT_TRUE(MineController::isMineActive);
    EXPECT_EQ(MineController::MineTransform, &mine.gameObject());

    Run(14.9);
    EXPECT_TRUE(MineController::isMineActive);
    EXPECT_EQ(wall.health, wallHealth) << "no blow lands while a decoy mine waits";
    EXPECT_EQ(atTheWall.aim, &mine.gameObject());
    EXPECT_EQ(farAway.aim, &mine.gameObject());
    EXPECT_TRUE(fuse->isPlaying());
    EXPECT_FALSE(blast->isPlaying());

    // Just before the blast: one zombie inside the radius, one just outside.
    const int coinsBefore = CoinsOnTheGround();
    // Spawned only now, at 4.7 and 5.6 units, because zombies walk towards the mine: placed
    // earlier, both would be inside the radius by the time of the blast.
    Enemy& inside = Spawn(2, kMineAt + glm::vec3(0.0f, 0.0f, 4.7f));
    Enemy& outside = Spawn(3, kMineAt + glm::vec3(0.0f, 0.0f, 5.6f));
    // 14.9 + 0.2 = 15.1 s, just past the end of the fuse.
    Run(0.2);

    EXPECT_FALSE(MineController::isMineActive);
    EXPECT_EQ(MineController::MineTransform, &mine.gameObject()) << "the last mine stays where the zombies went";
    EXPECT_FALSE(fuse->isPlaying());
    EXPECT_TRUE(blast->isPlaying());
    EXPECT_TRUE(atTheWall.dead) << "it had walked up to the mine";
    EXPECT_TRUE(inside.dead);
    EXPECT_FALSE(outside.dead);
    EXPECT_FALSE(farAway.dead);
    EXPECT_GT(CoinsOnTheGround(), coinsBefore) << "the killed zombies drop their money";

    Run(0.1);
    EXPECT_EQ(outside.aim, &wall.gameObject()) << "a survivor goes back to its normal target";
}

TEST_F(MineTest, TheBlastWalksAShrinkingListOfZombies) {
    Load(Layout{.zombies = 4});
    Mine& mine = PlaceDecoyMine();
    // The four stand 0, 0.5, 1 and 1.5 units from the mine, all well inside the radius.
    for (int i = 0; i < 4; ++i) Spawn(i, kMineAt + glm::vec3(0.5f * static_cast<float>(i), 0.0f, 0.0f));
    mine.SetMine();
    Run(15.1);
    // A plain forward walk by index would miss some: killing entry 0 of four moves the others
    // down, index 1 then hits the third zombie, and index 2 is already past the end, leaving two
    // alive.
    EXPECT_TRUE(gamePlay().zombies.empty()) << "every zombie in the list was reached, though each kill shortens it";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(zombie(i).dead) << "zombie " << i;
}

}  // namespace
