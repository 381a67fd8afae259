// The autopilot plays from a fresh store into the third world, as `holdout --headless --autoplay
// --seed 1` does. In each world it passes through it must have raised walls and dug gems: a world
// without walls is where the miners all fell and play stalled.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "content/GameScene.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kCapSeconds = 1500.0;
constexpr int kWorld = 2;

TEST(AutopilotWholeGame, ReachesTheThirdWorldFromAFreshStore) {
    Engine engine{EngineConfig{.dataDir = {}, .assetsDir = "assets", .seed = 1}};
    ScriptedInput finger;
    engine.input().SetBackend(&finger);
    ASSERT_EQ(GameScene::Register(engine.scenes(), std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json"), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    Autopilot autopilot{finger};
    RunReport report;
    while (Prefs::GetInt("World", 0) < kWorld && engine.clock().time() < kCapSeconds) {
        autopilot.Step();
        engine.Frame(kFrame);
        report.Observe(engine.clock().time());
    }
    ASSERT_EQ(Prefs::GetInt("World", 0), kWorld) << "not reached in " << kCapSeconds << " s of game time:\n"
                                                 << report.ToText();
    ASSERT_EQ(report.worlds().size(), static_cast<size_t>(kWorld + 1));
    for (int world = 0; world < kWorld; ++world) {
        const RunReport::Books& books = report.worlds()[static_cast<size_t>(world)].books;
        EXPECT_GT(books.structures, 0) << "no wall raised in world " << world << ":\n" << report.ToText();
        EXPECT_GT(books.gemsEarned, 0) << "no gem dug in world " << world << ":\n" << report.ToText();
    }
    RecordProperty("thirdWorldAt", std::to_string(engine.clock().time()));
}

}  // namespace
