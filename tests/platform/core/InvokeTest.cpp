// Behaviour::Invoke: delayed calls on the game clock, run after the sequences of a frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/support/EngineFixture.h"

namespace {

// Calls belong to a behaviour, so these tests need both an owner for the call and the log to see
// when it ran.
class CoreInvoke : public EngineFixture {
public:
    // Schedules a call on `owner` that writes `line`.
    void Later(Recorder* owner, const char* line, float seconds) {
        // Captures the pointer and not the text, so `line` must live until the call runs; string
        // literals do.
        owner->Invoke([this, line] { log.Add(line); }, seconds);
    }
};

TEST_F(CoreInvoke, RunsAtTheResumePointInDueThenScheduleOrder) {
    Recorder* a = Recorded("A");
    // Scheduled first but due last, so running in schedule order alone would fail the test.
    Later(a, "late", 0.05f);
    Later(a, "early", 0.03f);
    Later(a, "tie1", 0.04f);
    Later(a, "tie2", 0.04f);
    log.Take();
    // "early" (0.03) has passed by 0.04, the second frame, where both ties are due too; "late"
    // (0.05) waits for 0.06. Within a frame the earlier due time goes first, and equal times run
    // in the order they were scheduled.
    Frames(3);  // game time 0.02, 0.04, 0.06
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update A:LateUpdate"
                                " | A:FixedUpdate A:Update early tie1 tie2 A:LateUpdate"
                                " | A:FixedUpdate A:Update late A:LateUpdate"));
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

TEST_F(CoreInvoke, DueOnTheFrameWhereTheDelayHasPassed) {
    // Float delays such as 0.1f and 0.3f lie a hair above the frame time they name.
    const struct {
        // 0.1f is about 0.1000000015, so an exact comparison with 0.1 would miss frame 5 and fire
        // on frame 6. 0.31f really lies between frames 15 (0.30) and 16 (0.32) and must wait.
        float delay;
        int frame;
    } cases[] = {{0.02f, 1}, {0.06f, 3}, {0.1f, 5}, {0.3f, 15}, {0.31f, 16}};
    Recorder* a = Recorded("A");
    std::vector<std::pair<float, int>> fired;
    for (const auto& c : cases) {
        const float delay = c.delay;
        // `delay` is captured by value because the call outlives this loop; `fired` is captured by
        // reference and outlives the frames run below.
        a->Invoke([&fired, delay] { fired.emplace_back(delay, static_cast<int>(Time::frameCount())); }, delay);
    }
    for (int i = 0; i < 20; ++i) engine.Frame(kStep);
    ASSERT_EQ(fired.size(), std::size(cases));
    // The cases are listed by rising delay, so the call that fired i-th belongs to case i. Keep
    // that order when adding one.
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i].second, cases[i].frame) << "delay " << cases[i].delay;
}

TEST_F(CoreInvoke, FrozenAtTimeScaleZero) {
    Recorder* a = Recorded("A");
    Later(a, "fired", 0.01f);
    Time::SetTimeScale(0.0f);
    // Two real seconds pass but no game time, so a call due after 0.01 s stays pending.
    engine.Frame(1.0);
    engine.Frame(1.0);
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 1u);
    Time::SetTimeScale(1.0f);
    log.Take();
    // Just enough game time for the call, but too little for a fixed step, so no FixedUpdate line
    // is expected.
    engine.Frame(0.01);
    EXPECT_EQ(log.Take(), Lines("A:Update fired A:LateUpdate"));
}

TEST_F(CoreInvoke, CallFromACallRunsOnALaterFrame) {
    Recorder* a = Recorded("A");
    a->Invoke(
        [this, a] {
            log.Add("first");
            // A delay of zero is already due when it is scheduled, yet it must not join the calls
            // being run: a call that renews itself this way would never let the frame end.
            a->Invoke([this] { log.Add("second"); }, 0.0f);
        },
        0.0f);
    Frames(2);
    const auto lines = log.Take();
    const auto second = std::find(lines.begin(), lines.end(), "second");
    ASSERT_NE(second, lines.end());
    // Frames writes "|" at each frame start, so one bar between the two lines means neighbouring
    // frames.
    EXPECT_EQ(std::count(std::find(lines.begin(), lines.end(), "first"), second, "|"), 1) << "one frame apart";
}

struct CancelCase {
    const char* name;
    // Arms `victim`'s call "victim" (due at 0.02 s) to be cancelled or not by `killer`.
    std::function<void(Recorder& killer, Recorder& victim)> arrange;
    // Whether the call is still expected to run, exactly once.
    bool runs;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CoreInvokeCancel : public CoreInvoke, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CoreInvokeCancel, CallOfAGoneBehaviourNeverRuns) {
    Recorder* killer = Recorded("Killer");
    Recorder* victim = Recorded("Victim");
    // Due on the first frame, and scheduled before arrange() so that there is something to cancel.
    Later(victim, "victim", 0.02f);
    GetParam().arrange(*killer, *victim);
    Frames(3);
    const auto lines = log.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "victim"), GetParam().runs ? 1 : 0);
}

// The lambdas capture no fixture, so they use the free CreateObject and Destroy. A killer acting
// in "Update" does so in the very frame the call is due, just before delayed calls run. In
// CancelledByACallDueTheSameFrame both calls fall on frame 1, and 0.01 runs before 0.02. The last
// two rows show that being inactive or disabled does not cancel a call.
const CancelCase kCancels[] = {
    {"DestroyedObjectEarlier", [](Recorder&, Recorder& v) { Destroy(&v.gameObject()); }, false},
    {"DestroyedComponentEarlier", [](Recorder&, Recorder& v) { Destroy(&v); }, false},
    {"ObjectDestroyedInTheFrameItIsDue",
     [](Recorder& k, Recorder& v) { k.Once("Update", [&v](Recorder&) { Destroy(&v.gameObject()); }); }, false},
    {"ParentDestroyedInTheFrameItIsDue",
     [](Recorder& k, Recorder& v) {
         GameObject* parent = CreateObject("Parent");
         v.gameObject().SetParent(parent);
         // Destroys the parent, not the victim itself, so the cancelling has to reach behaviours
         // further down the hierarchy.
         k.Once("Update", [parent](Recorder&) { Destroy(parent); });
     },
     false},
    {"CancelInvoke", [](Recorder&, Recorder& v) { v.CancelInvoke(); }, false},
    {"CancelledByACallDueTheSameFrame", [](Recorder& k, Recorder& v) { k.Invoke([&v] { v.CancelInvoke(); }, 0.01f); },
     false},
    {"ObjectDeactivatedKeepsIt", [](Recorder&, Recorder& v) { v.gameObject().SetActive(false); }, true},
    {"BehaviourDisabledKeepsIt", [](Recorder&, Recorder& v) { v.SetEnabled(false); }, true},
};

INSTANTIATE_TEST_SUITE_P(Core, CoreInvokeCancel, ::testing::ValuesIn(kCancels),
                         [](const ::testing::TestParamInfo<CancelCase>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
