// The game clocks: scaled and unscaled time, the per-frame cap, and fixed steps of 0.02 s.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/core/support/EngineFixture.h"

namespace {

// Drives a Clock by hand and checks how one frame length feeds two times at once: a game time that
// is scaled and capped, and an unscaled time that is neither. A full frame is BeginFrame, then
// NextFixedStep until it returns false, then EndFixedSteps, and the loops here keep that order.
// The table cases replay short lists of frames, the drift test runs a very long one, and the hold
// test stops the clock from two sides. The last test reads time through the static Time facade
// from inside a behaviour's hooks.
struct ClockCase {
    const char* name;
    float timeScale;
    std::vector<double> frames;
    std::vector<int> steps;  // fixed steps taken in each frame
    double time;             // game time after the last frame
    double unscaledTime;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class CoreClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CoreClock, StepsAndTimes) {
    const ClockCase& c = GetParam();
    Clock clock;
    clock.SetTimeScale(c.timeScale);
    // The loop indexes both lists by frame, so a case with lists of different lengths has to stop
    // here.
    ASSERT_EQ(c.frames.size(), c.steps.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
        clock.BeginFrame(c.frames[i]);
        int steps = 0;
        while (clock.NextFixedStep()) {
            ++steps;
            EXPECT_TRUE(clock.inFixedStep());
            EXPECT_DOUBLE_EQ(clock.deltaTime(), Clock::kFixedStep);
            // Inside a step time() gives the step's own time, not the frame's. EndFixedSteps
            // switches back to the frame clock, which the checks after the loop rely on.
            EXPECT_DOUBLE_EQ(clock.time(), clock.fixedTime());
        }
        clock.EndFixedSteps();
        EXPECT_EQ(steps, c.steps[i]) << "frame " << i;
        // The unscaled delta ignores both scale and cap: a frame of 1.0 s reads 1.0 here while
        // game time moves 0.333 s. A negative length reads as zero.
        EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), std::max(c.frames[i], 0.0)) << "frame " << i;
        EXPECT_LE(clock.fixedTime(), clock.time() + 1e-9) << "fixed time never runs ahead";
    }
    EXPECT_NEAR(clock.time(), c.time, 1e-9);
    EXPECT_NEAR(clock.unscaledTime(), c.unscaledTime, 1e-9);
    EXPECT_NEAR(clock.realtimeSinceStartup(), c.unscaledTime, 1e-9);
    EXPECT_EQ(clock.frameCount(), c.frames.size());
}

// A capped frame leaves a remainder like any other: 0.333 s holds 16 steps (0.32 s) and keeps
// 0.013 s, so 0.007 s more reaches 0.34 s and makes one step. At double speed 0.2 s becomes 0.4 s
// and is cut to 0.333 s; the next 0.1 s adds 0.2 s, which gives 0.533 s and 26 steps in all.
const ClockCase kCases[] = {
    {"CarriesTheRemainder", 1.0f, {0.05, 0.01, 0.01, 0.005, 0.005}, {2, 1, 0, 0, 1}, 0.08, 0.08},
    {"TimeScaleZeroFreezesGameTimeOnly", 0.0f, {0.05, 0.5, 0.02}, {0, 0, 0}, 0.0, 0.57},
    {"CapsScaledTimeAt0333", 1.0f, {1.0, 0.007}, {16, 1}, 0.34, 1.007},
    {"CapAppliesAfterScaling", 2.0f, {0.2, 0.1}, {16, 10}, 0.533, 0.3},
    {"DoubleSpeed", 2.0f, {0.02, 0.02}, {2, 2}, 0.08, 0.04},
    {"HalfSpeed", 0.5f, {0.02, 0.02, 0.02, 0.02}, {0, 1, 0, 1}, 0.04, 0.08},
    {"NegativeFrameCountsAsZero", 1.0f, {-1.0, 0.02}, {0, 1}, 0.02, 0.02},
};

INSTANTIATE_TEST_SUITE_P(Core, CoreClock, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClockCase>& tested) {
                             return std::string(tested.param.name);
                         });

// Neither 1/60 nor 0.02 is exact in binary, so a plain running sum could slip a step near a
// boundary. The count is therefore compared after every frame and not just at the end. Integer
// division gives the floor: frame 2 expects 10 / 6 = 1 step, frame 6 expects 5.
TEST(CoreClockDrift, SixtyFramesASecondMakeExactlyFloorOfTotalOverFixedStep) {
    Clock clock;
    long long steps = 0;
    long long wrong = 0;
    long long firstWrong = -1;
    constexpr long long kFrames = 360000;  // 100 minutes of play
    for (long long n = 1; n <= kFrames; ++n) {
        clock.BeginFrame(1.0 / 60.0);
        while (clock.NextFixedStep()) ++steps;
        clock.EndFixedSteps();
        // n/60 s of play holds floor(n * 50 / 60) whole steps of 0.02 s.
        if (steps != n * 5 / 6) {
            ++wrong;
            if (firstWrong < 0) firstWrong = n;
        }
    }
    EXPECT_EQ(wrong, 0) << "first off at frame " << firstWrong;
    EXPECT_EQ(steps, kFrames * 5 / 6);
}

TEST(CoreClockDrift, NegativeTimeScaleIsZero) {
    Clock clock;
    clock.SetTimeScale(-3.0f);
    EXPECT_EQ(clock.timeScale(), 0.0f);
}

// Two holds on a slowed clock: game time waits for both, and the slowed scale comes back.
TEST(CoreClockHolds, GameTimeRunsAgainOnlyWhenEveryHoldHasGone) {
    Clock clock;
    clock.SetTimeScale(0.5f);
    bool cardShown = true;
    // This hold ends when its condition turns false, without a Release. The lambda reads cardShown
    // by reference, so the flag must outlive the hold.
    PauseHold card = clock.HoldWhile([&] { return cardShown; });
    std::optional<PauseHold> shop = clock.HoldWhile([] { return true; });
    clock.BeginFrame(0.1);
    EXPECT_EQ(clock.deltaTime(), 0.0);
    cardShown = false;
    EXPECT_EQ(clock.timeScale(), 0.0f) << "the shop still holds";
    // The move hands the hold over, so destroying the emptied original on the next line must not
    // end it.
    PauseHold moved = std::move(*shop);
    shop.reset();
    EXPECT_EQ(clock.timeScale(), 0.0f) << "a moved hold still holds";
    moved.Release();
    // No frame has begun since the holds ended: the scale is right as soon as it is read.
    EXPECT_EQ(clock.timeScale(), 0.5f);
    EXPECT_EQ(clock.playScale(), 0.5f);
    clock.BeginFrame(0.1);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.05);
}

// A behaviour that notes what the Time facade reads in each hook.
class TimeProbe : public Behaviour {
public:
    std::vector<std::string> reads;

protected:
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }

private:
    void Note(const char* hook) {
        reads.push_back(std::string(hook) + " dt=" + Round(Time::deltaTime()) +
                        " udt=" + Round(Time::unscaledDeltaTime()) + " t=" + Round(Time::time()) +
                        " ut=" + Round(Time::unscaledTime()));
    }
    // Rounds to whole milliseconds, which keeps float noise out of the expected strings: 0.05f
    // reads 50.
    static std::string Round(float seconds) { return std::to_string(std::lround(seconds * 1000.0f)); }
};

using CoreTime = EngineFixture;

// The first frame steps at 20 and 40 ms and keeps 10 ms, the frozen one adds nothing to that, and
// the third brings game time to 60 ms, where the next step is due. Unscaled time already counts
// the whole frame during its steps, hence ut=50 at t=20.
TEST_F(CoreTime, FacadeReadsTheFixedClockInFixedUpdateAndTheFrameClockElsewhere) {
    auto* probe = Object("Probe")->AddComponent<TimeProbe>();
    engine.Frame(0.05);
    Time::SetTimeScale(0.0f);
    engine.Frame(0.03);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
    engine.Frame(0.01);
    const std::vector<std::string> expected = {
        "fixed dt=20 udt=50 t=20 ut=50", "fixed dt=20 udt=50 t=40 ut=50",  "update dt=50 udt=50 t=50 ut=50",
        "update dt=0 udt=30 t=50 ut=80",  // frozen: no fixed step, game time stands
        "fixed dt=20 udt=10 t=60 ut=90", "update dt=10 udt=10 t=60 ut=90",
    };
    EXPECT_EQ(probe->reads, expected);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.09f);
}

}  // namespace
