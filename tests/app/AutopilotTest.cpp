// The autopilot against waves of zombies on the default map: it fights, picks up the coins the
// fallen drop, and the books see the kills and the money. The waves are called directly here, so
// that the test does not wait on the tutorial.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "app/Snapshot.h"
#include "content/GameScene.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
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

TEST_F(AutopilotPlay, HandsOffWhileTheGameIsFrozen) {
    Play(2.0);  // under the loading cover: time scale 0
    EXPECT_EQ(autopilot.goal(), "wait");
    EXPECT_FALSE(engine.input().GetPointer());
}

}  // namespace
