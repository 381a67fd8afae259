// The tutorial arrow's start-up rule on the default map: the first steps are replayed at every
// launch, while a player past them gets the zombie waves from the start.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/GameScene.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";

struct LaunchCase {
    int storedStep;
    int stepAfterLaunch;
    bool wavesRun;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << "stored step " << c.storedStep; }

class ArrowLaunch : public testing::TestWithParam<LaunchCase> {};

TEST_P(ArrowLaunch, ReplaysEarlyStepsAndStartsWavesPastThem) {
    const LaunchCase c = GetParam();
    Engine engine;
    Prefs::SetInt("Tutorial", c.storedStep);
    ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    EXPECT_EQ(Prefs::GetInt("Tutorial", 99), c.stepAfterLaunch);

    for (int i = 0; i < 4 * 60; ++i) engine.Frame(1.0 / 60.0);  // past the 3 s loading cover
    EXPECT_EQ(!GamePlay::instance->zombies.empty(), c.wavesRun);
}

INSTANTIATE_TEST_SUITE_P(Steps, ArrowLaunch,
                         testing::Values(LaunchCase{0, -1, false}, LaunchCase{3, -1, false}, LaunchCase{4, 4, true},
                                         LaunchCase{9, 9, true}),
                         PrintedName());

}  // namespace
