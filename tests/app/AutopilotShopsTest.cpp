// A first-time player played by the autopilot from a fresh store: the tutorial leads it to its
// end in the next world, and the shops turn most of the money earned into hero upgrades and
// weapon levels.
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
constexpr double kHour = 3600.0;

int HeroLevels() {
    return Prefs::GetInt("IncomeLevel", 1) + Prefs::GetInt("SpeedLevel", 1) + Prefs::GetInt("HealthLevel", 1) - 3;
}

int WeaponLevels() {
    int levels = 0;
    for (int i = 0; i < 6; ++i) levels += Prefs::GetInt("Weapon" + std::to_string(i), 1) - 1;
    return levels;
}

TEST(AutopilotShops, AFreshPlayerFinishesTheTutorialAndSpendsMostOfItsMoneyWithinTheHour) {
    Engine engine;
    ScriptedInput finger;
    engine.input().SetBackend(&finger);
    ASSERT_EQ(GameScene::Register(engine.scenes(), std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json"), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    Autopilot autopilot{finger};
    RunReport report;
    const auto done = [] {
        return Prefs::GetInt("Tutorial", 0) >= 9 && Prefs::GetInt("World", 0) >= 1 && HeroLevels() >= 3 &&
               WeaponLevels() >= 2;
    };
    while (engine.clock().time() < kHour && !done()) {
        autopilot.Step();
        engine.Frame(kFrame);
        report.Observe(engine.clock().time());
    }
    EXPECT_GE(Prefs::GetInt("Tutorial", 0), 9) << report.ToText();
    EXPECT_GE(Prefs::GetInt("World", 0), 1);
    EXPECT_GE(HeroLevels(), 3) << "hero steps bought";
    EXPECT_GE(WeaponLevels(), 2) << "weapon levels bought";
    EXPECT_GT(report.moneySpent() * 2, report.moneyEarned()) << report.ToText();
}

}  // namespace
