// The autopilot against waves of zombies on the default map: it fights, picks up the coins the
// fallen drop, and the books see the kills and the money. The waves are called directly here, so
// that the test does not wait on the tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "app/Snapshot.h"
#include "content/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/WallClock.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Three minutes of waves with the autopilot from a fresh store: a snapshot every 10 s, all zombies
// listed.
std::string PlayWaves(uint64_t seed) {
    Engine engine{EngineConfig{.dataDir = {}, .assetsDir = "assets", .seed = seed}};
    ScriptedInput finger;
    engine.input().SetBackend(&finger);
    Prefs::SetInt("Tutorial", 10);
    if (!GameScene::Register(engine.scenes(), std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json").empty())
        return {};
    engine.scenes().LoadNow(GameScene::kName);
    Autopilot autopilot{finger};
    std::string lines;
    for (long frame = 0; frame < 190 * 60; ++frame) {
        if (frame == 4 * 60) EnemyController::instance->CallZombies();
        autopilot.Step();
        engine.Frame(kFrame);
        if (frame % 600 == 0) lines += Snapshot::Line(Snapshot::Capture(engine, "Zombie")) + "\n";
    }
    return lines;
}

TEST(AutopilotDeterminism, SameSeedSameBytesUnderFire) {
    const PinnedWallClock sameDay{WallClock::Now()};  // the frame stores the first day and time
    const std::string first = PlayWaves(11);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(PlayWaves(11), first);
    EXPECT_NE(PlayWaves(12), first) << "the seed matters, so the comparison above has teeth";
}

class AutopilotPlay : public testing::Test {
protected:
    void SetUp() override {
        engine.input().SetBackend(&finger);
        Prefs::SetInt("Tutorial", 10);
        ASSERT_EQ(GameScene::Register(engine.scenes(), std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json"), "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    }

    void Play(double seconds) {
        const auto frames = static_cast<long>(seconds * 60.0);
        for (long i = 0; i < frames; ++i) {
            autopilot.Step();
            engine.Frame(kFrame);
            report.Observe(engine.clock().time());
        }
    }

    Engine engine{EngineConfig{.dataDir = {}, .assetsDir = "assets", .seed = 3}};
    ScriptedInput finger;
    Autopilot autopilot{finger};
    RunReport report;
};

TEST_F(AutopilotPlay, FightsTheWavesAndPicksUpTheirMoney) {
    Play(4.0);  // the loading cover
    ASSERT_TRUE(EnemyController::instance);
    EnemyController::instance->CallZombies();
    Play(240.0);
    EXPECT_GT(report.kills(), 10);
    EXPECT_GT(report.moneyEarned(), 0);
    EXPECT_EQ(Prefs::GetInt("Money", 0), report.moneyEarned() - report.moneySpent());
}

// Every zombie in play falls.
void KillTheZombiesInPlay(const GameObject& by) {
    const std::vector<Ref<GameObject>> inPlay = GamePlay::instance->zombies;
    for (const Ref<GameObject>& zombie : inPlay) {
        if (Enemy* enemy = zombie ? zombie->GetComponent<Enemy>() : nullptr; enemy && !enemy->dead) enemy->Die(&by);
    }
}

// `count` zombies of the pool brought in close round the hero, spread over a third of a circle
// facing `toward`; the rest of the pool is kept out of reach of the waves.
void Surround(glm::vec3 hero, glm::vec3 toward, int count) {
    std::vector<Ref<Enemy>>& pool = EnemyController::instance->deadZombies;
    const std::vector<Ref<Enemy>> taken = pool;
    pool.clear();
    const float facing = std::atan2(toward.z, toward.x);
    for (int i = 0; i < count && i < static_cast<int>(taken.size()); ++i) {
        Enemy& zombie = *taken[static_cast<size_t>(i)];
        zombie.gameObject().SetActive(true);
        zombie.Reincarnate();
        const float angle = facing + (static_cast<float>(i) / static_cast<float>(count) - 0.5f) * 2.0f;
        zombie.rb->SetPosition(hero + 2.5f * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)));
    }
}

TEST_F(AutopilotPlay, WalksOutOfACrowdRoundHimByItsThinSide) {
    struct Case {
        const char* name;
        glm::vec3 crowdSide;
        int zombies;
        bool walksOut;
    };
    const Case cases[] = {
        {"a crowd to the east", {1, 0, 0}, 6, true},
        {"a crowd to the north", {0, 0, 1}, 6, true},
        {"a few to the east, fought where he stands", {1, 0, 0}, 3, false},
    };
    Play(4.0);  // the loading cover
    PlayerController& hero = *PlayerController::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KillTheZombiesInPlay(hero.gameObject());
        Play(3.0);  // the fallen lie down and go back to the pool
        const glm::vec3 from = hero.gameObject().position();
        Surround(from, c.crowdSide, c.zombies);
        Play(0.5);
        const float awayFromCrowd = glm::dot(from - hero.gameObject().position(), c.crowdSide);
        if (c.walksOut) {
            EXPECT_EQ(autopilot.goal(), "flee");
            EXPECT_GT(awayFromCrowd, 1.0f) << "walked " << awayFromCrowd << " away from the crowd";
        } else {
            EXPECT_NE(autopilot.goal(), "flee");
        }
    }
}

TEST_F(AutopilotPlay, HandsOffWhileTheGameIsFrozen) {
    Play(2.0);  // under the loading cover: time scale 0
    EXPECT_EQ(autopilot.goal(), "wait");
    EXPECT_FALSE(engine.input().GetPointer());
}

}  // namespace
