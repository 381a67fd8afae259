// The run's books per world, watched from the store alone (no game scene is loaded): what a frame
// pays or earns belongs to the world it began in, and each world's time runs to the next one.
#include <gtest/gtest.h>

#include "app/RunReport.h"
#include "platform/Engine.h"
#include "platform/prefs/Prefs.h"

namespace {

class RunReportBooks : public testing::Test {
protected:
    // One frame's end: the store holds these balances and this world.
    void Frame(double t, int world, int money, int gems) {
        Prefs::SetInt("World", world);
        Prefs::SetInt("Money", money);
        Prefs::SetInt("Gem", gems);
        report.Observe(t);
    }

    Engine engine{EngineConfig{.dataDir = {}, .assetsDir = "assets", .seed = 1}};
    RunReport report;
};

TEST_F(RunReportBooks, TheGemsThatOpenAWorldAreSpentInTheOldOne) {
    Frame(0.0, 0, 0, 0);
    Frame(5.0, 0, 10, 16);  // coins and gems come in
    Frame(9.0, 1, 12, 1);   // the last gems paid and the move, in one frame; two coins landed too
    Frame(20.0, 1, 4, 3);

    const auto& worlds = report.worlds();
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0].books.gemsEarned, 16);
    EXPECT_EQ(worlds[0].books.gemsSpent, 15);
    EXPECT_EQ(worlds[0].books.moneyEarned, 12);
    EXPECT_EQ(worlds[1].books.gemsEarned, 2);
    EXPECT_EQ(worlds[1].books.gemsSpent, 0);
    EXPECT_EQ(worlds[1].books.moneySpent, 8);
    EXPECT_DOUBLE_EQ(worlds[0].seconds, 9.0);
    EXPECT_DOUBLE_EQ(worlds[1].gameTime, 9.0);
    EXPECT_DOUBLE_EQ(worlds[1].seconds, 11.0) << "the current world's time runs to the last look";

    EXPECT_EQ(report.gemsEarned(), 18);
    EXPECT_EQ(report.gemsSpent(), 15);
    const nlohmann::ordered_json json = report.ToJson()["report"];
    EXPECT_EQ(json["gemsSpent"], 15);
    EXPECT_EQ(json["worlds"][0]["gemsSpent"], 15);
    EXPECT_EQ(json["worlds"][1]["t"], 9.0);
    EXPECT_EQ(json["worlds"][1]["seconds"], 11.0);
}

}  // namespace
