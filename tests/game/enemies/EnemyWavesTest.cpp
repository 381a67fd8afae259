// The wave spawner: its pool, the size of a wave and the wait between waves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/support/ZombieScene.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

class EnemyWaves : public ZombieScene {
public:
    // A wave as seen from outside the spawner: the game time after the step in which the list of
    // zombies in play grew, and by how many.
    struct Wave {
        double time;
        int size;
    };

    // Runs physics steps until `count` waves have come (or `limit` seconds have passed), noting the
    // game time and size of each; `between` runs after every wave.
    std::vector<Wave> Waves(int count, double limit = 60.0, const std::function<void(int)>& between = {}) {
        std::vector<Wave> waves;
        // Taken before the first step, so zombies already in play are not counted as a wave. This
        // lets a test call Waves again later and get only the new arrivals.
        size_t inPlay = gamePlay().zombies.size();
        for (int step = 0; step < static_cast<int>(limit / kStep) && static_cast<int>(waves.size()) < count; ++step) {
            Step();
            const size_t now = gamePlay().zombies.size();
            // Only growth counts as a wave; a death shrinks the list and just lowers the baseline.
            // The size is the net change over one step, so a test should not kill zombies in the
            // step that brings a wave.
            if (now > inPlay) {
                waves.push_back({Time::timeAsDouble(), static_cast<int>(now - inPlay)});
                // Gets the number of waves so far, starting at 1, and runs before the next step.
                if (between) between(static_cast<int>(waves.size()));
            }
            inPlay = now;
        }
        return waves;
    }

    // Activates the direct children of the structure group, which start inactive.
    void BuildEveryStructure() {
        GameObject& structures = *gamePlay().buildingsParent;
        for (int i = 0; i < structures.childCount(); ++i) structures.GetChild(i)->SetActive(true);
    }
};

TEST_F(EnemyWaves, CallingTwiceStartsOneScheduleAndTheFirstWaveComesAtOnce) {
    ZombieScene::Layout layout;
    // Twelve zombies are enough for doubled waves, so a second schedule would show up as extra
    // arrivals instead of being hidden by an empty pool.
    layout.zombies = 12;
    Load(layout);
    const double calledAt = Time::timeAsDouble();
    spawner().CallZombies();
    spawner().CallZombies();
    const std::vector<Wave> waves = Waves(2);
    ASSERT_EQ(waves.size(), 2u);
    // Times are only seen at the end of a step, hence a tolerance of one step plus rounding.
    EXPECT_NEAR(waves[0].time, calledAt, kStep + 1e-6);
    EXPECT_EQ(waves[0].size, 3);
    EXPECT_NEAR(waves[1].time - waves[0].time, 9.0, kStep + 1e-6);
    EXPECT_EQ(waves[1].size, 3);
    EXPECT_EQ(gamePlay().zombies.size(), 6u);
}

struct PaceCase {
    const char* name;
    int world;
    bool everythingStands;
    int waveSize;
    double wait;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class EnemyWavePace : public EnemyWaves, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(EnemyWavePace, WaveSizeAndWaitFollowTheWorld) {
    const PaceCase& c = GetParam();
    ZombieScene::Layout layout;
    layout.world = c.world;
    layout.zombies = 16;
    Load(layout);
    // Has to come before the first wave, since the wait is chosen as a wave arrives.
    if (c.everythingStands) BuildEveryStructure();
    spawner().CallZombies();
    const std::vector<Wave> waves = Waves(2);
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0].size, c.waveSize);
    EXPECT_EQ(waves[1].size, c.waveSize);
    EXPECT_NEAR(waves[1].time - waves[0].time, c.wait, kStep + 1e-6);
}

// Waves hold 3 zombies plus one per world, so world 2 sends 5. Finishing the base shortens the
// wait there from 8.4 to 8.0 seconds, but makes no difference in world 0, where it stays 9.0.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyWavePace,
                         ::testing::Values(PaceCase{"FirstWorld", 0, false, 3, 9.0},
                                           PaceCase{"FirstWorldAllStanding", 0, true, 3, 9.0},
                                           PaceCase{"ThirdWorldWithAStructureMissing", 2, false, 5, 8.4},
                                           PaceCase{"ThirdWorldAllStanding", 2, true, 5, 8.0}),
                         [](const ::testing::TestParamInfo<PaceCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(EnemyWaves, TheWaitIsDecidedAnewAfterEachWave) {
    ZombieScene::Layout layout;
    layout.world = 2;
    layout.zombies = 16;
    Load(layout);
    spawner().CallZombies();
    // The wait after a wave is chosen as the wave comes; the base is finished during the first wait.
    const std::vector<Wave> waves = Waves(3, 60.0, [this](int wave) {
        // The first wait has already been fixed at 8.4 when this runs, so only the second one
        // drops to 8.0.
        if (wave == 1) BuildEveryStructure();
    });
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_NEAR(waves[1].time - waves[0].time, 8.4, kStep + 1e-6);
    EXPECT_NEAR(waves[2].time - waves[1].time, 8.0, kStep + 1e-6);
}

TEST_F(EnemyWaves, AWaveTakesOnlyWhatThePoolHolds) {
    ZombieScene::Layout layout;
    layout.world = 5;  // waves of 8
    layout.zombies = 5;
    Load(layout);
    spawner().CallZombies();
    std::vector<Wave> waves = Waves(1);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].size, 5);
    EXPECT_TRUE(spawner().deadZombies.empty());

    // With three zombies left in play and two returned to the pool, the next wave can bring only
    // those two, which makes five again.
    zombie(1).ReceiveDamage(1000, nullptr);
    zombie(3).ReceiveDamage(1000, nullptr);
    waves = Waves(1);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].size, 2);
    EXPECT_EQ(gamePlay().zombies.size(), 5u);
}

TEST_F(EnemyWaves, ThePoolIsFirstInFirstOut) {
    ZombieScene::Layout layout;
    layout.zombies = 4;
    Load(layout);
    spawner().CallZombies();
    ASSERT_EQ(Waves(1).size(), 1u);  // zombies 0, 1 and 2; zombie 3 waits in the pool

    zombie(1).ReceiveDamage(1000, nullptr);
    zombie(0).ReceiveDamage(1000, nullptr);
    // Zombie 3 never left the pool, so it stands ahead of the two that died, which follow in order
    // of death. No step runs in between: a zombie joins the pool within ReceiveDamage itself.
    const std::vector<Enemy*> expected{&zombie(3), &zombie(1), &zombie(0)};
    std::vector<Enemy*> pool;
    for (const Ref<Enemy>& entry : spawner().deadZombies) pool.push_back(entry.get());
    EXPECT_EQ(pool, expected);

    ASSERT_EQ(Waves(1).size(), 1u);
    // Zombie 2 survived and keeps its place at the front; the wave then appends 3, 1 and 0 in the
    // order they leave the pool.
    const std::vector<GameObject*> inPlay{&zombie(2).gameObject(), &zombie(3).gameObject(), &zombie(1).gameObject(),
                                          &zombie(0).gameObject()};
    std::vector<GameObject*> listed;
    for (const Ref<GameObject>& entry : gamePlay().zombies) listed.push_back(entry.get());
    EXPECT_EQ(listed, inPlay) << "the one that died first comes back first";
}

}  // namespace
