// Whether a person plays a run, the one rule that the seed, the calendar and the ads follow: a
// window that neither the autopilot nor a script drives. Every other run is a replay, and its
// device never has a viewer for the ads.
#include <gtest/gtest.h>

#include <string>

#include "app/AppOptions.h"
#include "app/GameRun.h"

namespace {

struct PlayCase {
    const char* name;
    bool headless;
    bool autoplay;
    const char* script;
    bool personPlays;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class WhoPlays : public testing::TestWithParam<PlayCase> {};

TEST_P(WhoPlays, OnlyAnUndrivenWindowIsAPersonsGame) {
    const PlayCase& c = GetParam();
    AppOptions options;
    options.headless = c.headless;
    options.autoplay = c.autoplay;
    options.scriptFile = c.script;
    EXPECT_EQ(options.PersonPlays(), c.personPlays);

    const GameRun run(options, nullptr);
    EXPECT_EQ(run.replayable(), !c.personPlays);
    EXPECT_EQ(run.EngineSettings().device.viewerPresent, c.personPlays);
}

INSTANTIATE_TEST_SUITE_P(Runs, WhoPlays,
                         testing::Values(PlayCase{"Window", false, false, "", true},
                                         PlayCase{"WindowWithAutopilot", false, true, "", false},
                                         PlayCase{"WindowWithScript", false, false, "bug.json", false},
                                         PlayCase{"Headless", true, false, "", false},
                                         PlayCase{"HeadlessWithAutopilot", true, true, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunDevice, TheCommandLinesNetworkAndFillRateReachTheEngine) {
    AppOptions options;
    options.headless = true;
    options.offline = true;
    options.adFill = 0.25;
    const DeviceConditions device = GameRun(options, nullptr).EngineSettings().device;
    EXPECT_TRUE(device.offline);
    EXPECT_EQ(device.adFillRate, 0.25);
}

}  // namespace
