// Timed sequences: when they resume, what stops them, and what they may do to their own object.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/support/EngineFixture.h"
#include "platform/core/support/Ticker.h"

namespace {

// Writes "<name>:<step>" at each step, waiting a frame between steps.
Sequence Steps(CallLog* out, std::string name, int count) {
    // Starting a sequence runs its body up to the first wait, so step 0 is logged inside
    // StartSequence itself. The last step is followed by a wait as well: with a count of 3, a
    // further resume is needed just to leave the loop and finish. `name` is taken by value because
    // a reference to the caller's string could dangle after the first suspension.
    for (int step = 0; step < count; ++step) {
        out->Add(name + ":" + std::to_string(step));
        co_await NextFrame();
    }
}

// Waits, then notes the frame it came back on. `alive` is held by the coroutine frame.
Sequence MarkAfter(sequence_detail::WaitAwaiter wait, uint64_t* resumedAt, std::shared_ptr<int> alive) {
    // The frame number is read after the wait, so a target that still holds 0 means the sequence
    // did not come back. The copy of `alive` adds one to the use count for as long as the
    // coroutine frame exists, which is how the tests see that it was freed.
    co_await wait;
    *resumedAt = Time::frameCount();
    (void)alive;
}

using SequenceTest = EngineFixture;

TEST_F(SequenceTest, RunsAtOnceToItsFirstWaitAndResumesNextFrameBetweenUpdateAndLateUpdate) {
    Recorded("A")->Once("Update", [this](Recorder& self) { self.StartSequence(Steps(&log, "s", 3)); });
    // B makes the order visible: s:0 falls between A:Update and B:Update because it runs inside
    // A's own Update, while s:1 comes after both Updates and before both LateUpdates.
    Recorded("B");
    log.Take();
    Frames(4);
    EXPECT_EQ(log.Take(),
              Lines("| A:Start B:Start A:FixedUpdate B:FixedUpdate A:Update s:0 B:Update A:LateUpdate B:LateUpdate"
                    " | A:FixedUpdate B:FixedUpdate A:Update B:Update s:1 A:LateUpdate B:LateUpdate"
                    " | A:FixedUpdate B:FixedUpdate A:Update B:Update s:2 A:LateUpdate B:LateUpdate"
                    " | A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate"));
    EXPECT_EQ(engine.sequences().runningCount(), 0u) << "finished and swept";
}

TEST_F(SequenceTest, StartedInLateUpdateOrInsideAnotherSequenceWaitsForTheNextFrame) {
    Recorder* a = Recorded("A");
    // LateUpdate comes after the point in the frame where sequences resume, so late:1 has to wait
    // for the second frame.
    a->Once("LateUpdate", [this](Recorder& self) { self.StartSequence(Steps(&log, "late", 2)); });
    // The lambda takes what it needs as parameters, which are copied into the coroutine frame.
    // Captures would live in the temporary closure, which is gone by the time the sequence
    // resumes.
    a->StartSequence([](CallLog* out, Recorder* owner) -> Sequence {
        co_await NextFrame();
        out->Add("outer");
        // inner:0 runs nested in this call, hence before outer-after-start. The pass that is
        // resuming the outer sequence must not pick up the new one as well, so inner:1 belongs to
        // frame 2.
        owner->StartSequence(Steps(out, "inner", 2));
        out->Add("outer-after-start");
    }(&log, a));
    log.Take();
    Frames(2);
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update outer inner:0 outer-after-start A:LateUpdate late:0"
                                " | A:FixedUpdate A:Update inner:1 late:1 A:LateUpdate"));
}

// The wait is stored as a factory so that it is built inside the test, once the engine exists and
// the time scale is set, and not when the table is initialised.
struct WaitCase {
    const char* name;
    // Made before the first frame, at game and real time 0.
    std::function<sequence_detail::WaitAwaiter()> wait;
    float timeScale;
    uint64_t resumeFrame;  // frames of 0.02 s; 0 = not within 60 frames
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class SequenceWaits : public EngineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaits, ResumeOnTheRightFrame) {
    const WaitCase& c = GetParam();
    Recorder* a = Recorded("A");
    Time::SetTimeScale(c.timeScale);
    uint64_t resumedAt = 0;
    a->StartSequence(MarkAfter(c.wait(), &resumedAt, nullptr));
    // The loop ends on the frame that resumed the sequence. Otherwise it gives up after 60 frames,
    // 1.2 s of real time, which is well beyond the longest wait in the table (0.3 s).
    for (int i = 0; i < 60 && resumedAt == 0; ++i) engine.Frame(kStep);
    EXPECT_EQ(resumedAt, c.resumeFrame);
}

// A wait ends on the first frame that reaches its time: 0.05 s is not over at 0.04 but is at 0.06,
// so frame 3; at half speed a frame is worth 0.01 s, so frame 5. Waits that fall on a frame
// boundary must not slip to the next one through rounding, so 0.3 s means frame 15 and not 16.
const WaitCase kWaits[] = {
    {"NextFrame", [] { return NextFrame(); }, 1.0f, 1},
    {"WaitZeroTakesOneFrame", [] { return Wait(0.0f); }, 1.0f, 1},
    {"Wait", [] { return Wait(0.05f); }, 1.0f, 3},
    {"WaitEndingOnAFrame", [] { return Wait(0.1f); }, 1.0f, 5},  // 0.1f is a hair over 0.1
    {"LongerWaitEndingOnAFrame", [] { return Wait(0.3f); }, 1.0f, 15},
    {"WaitRealtimeEndingOnAFrame", [] { return WaitRealtime(0.3f); }, 0.0f, 15},
    {"WaitAtHalfSpeed", [] { return Wait(0.05f); }, 0.5f, 5},
    {"WaitStandsStillAtTimeScaleZero", [] { return Wait(0.05f); }, 0.0f, 0},
    {"WaitRealtimeGoesOnAtTimeScaleZero", [] { return WaitRealtime(0.05f); }, 0.0f, 3},
    {"WaitRealtimeIgnoresDoubleSpeed", [] { return WaitRealtime(0.05f); }, 2.0f, 3},
    {"WaitUntilTrueTakesOneFrame", [] { return WaitUntil([] { return true; }); }, 1.0f, 1},
    {"WaitUntilGameTime", [] { return WaitUntil([] { return Time::time() > 0.07f; }); }, 1.0f, 4},
};

INSTANTIATE_TEST_SUITE_P(Sequence, SequenceWaits, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<WaitCase>& tested) {
                             // gtest accepts only letters, digits and underscores here, and the
                             // names must be unique within the suite.
                             return std::string(tested.param.name);
                         });

TEST_F(SequenceTest, DeactivationStopsForGoodButDisablingDoesNot) {
    Recorder* a = Recorded("A");
    a->StartSequence(Ticker(&log, "tick"));
    log.Take();
    // Disabled before its first frame, A logs neither Start nor Update, which leaves the tick
    // alone in the frame.
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(log.Take(), Lines("A:OnDisable | tick")) << "a disabled behaviour's sequences go on";
    a->SetEnabled(true);
    a->gameObject().SetActive(false);
    // The count is read without running a frame: deactivation takes effect at once, not at the
    // next resume.
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
    a->gameObject().SetActive(true);
    log.Take();
    Frames(2);
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update A:LateUpdate | A:FixedUpdate A:Update A:LateUpdate"));
}

TEST_F(SequenceTest, ParentDeactivationStopsAChildsSequences) {
    GameObject* parent = Object("P");
    Recorder* child = Recorded("C", parent);
    child->StartSequence(Ticker(&log, "tick"));
    // Only the parent is switched, and it is back on before a frame runs, so a sequence that was
    // merely paused would tick again below.
    parent->SetActive(false);
    parent->SetActive(true);
    log.Take();
    Frames(1);
    EXPECT_EQ(log.Take(), Lines("| C:Start C:FixedUpdate C:Update C:LateUpdate"));
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Recorder* a = Recorded("A");
    a->StartSequence([](CallLog* out, Recorder* owner) -> Sequence {
        co_await NextFrame();
        // The running body cannot be cut off in mid-step. OnDisable is logged inside this call,
        // the rest of the step still runs, and the co_await below is where the sequence ends.
        owner->gameObject().SetActive(false);
        out->Add("same-step");
        co_await NextFrame();
        out->Add("never");
    }(&log, a));
    log.Take();
    Frames(1);
    // Reactivating before the next frame rules out that "never" is missing just because the object
    // was still inactive.
    a->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update A:OnDisable same-step A:OnEnable"
                                " | A:FixedUpdate A:Update A:LateUpdate | A:FixedUpdate A:Update A:LateUpdate"));
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, SequenceThatDestroysItsOwnObjectEndsAtTheFlush) {
    Recorder* a = Recorded("A");
    Ref<Recorder> ref(a);
    auto alive = std::make_shared<int>(0);
    a->StartSequence([](CallLog* out, Recorder* owner, std::shared_ptr<int>) -> Sequence {
        co_await NextFrame();
        // Destroy is deferred: LateUpdate still runs in this frame, and OnDisable and OnDestroy
        // follow it. That leaves the pointer usable for the rest of the step.
        Destroy(&owner->gameObject());
        out->Add("same-step");
        co_await NextFrame();
        out->Add("never");
    }(&log, a, alive));
    log.Take();
    Frames(2);
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update same-step A:LateUpdate A:OnDisable A:OnDestroy |"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(alive.use_count(), 1) << "the coroutine frame was freed";
}

TEST_F(SequenceTest, RemovingTheBehaviourStopsItsSequencesOnly) {
    Recorder* a = Recorded("A");
    Recorder* other = Record(&a->gameObject(), "Other");
    auto alive = std::make_shared<int>(0);
    uint64_t never = 0;
    // This wait would be over on frame 5, so the six frames below are enough to show that it was
    // stopped and not just still waiting.
    a->StartSequence(MarkAfter(Wait(0.1f), &never, alive));
    other->StartSequence(Ticker(&log, "other-tick"));
    Destroy(a);
    Frames(6);
    EXPECT_EQ(never, 0u);
    EXPECT_EQ(alive.use_count(), 1);
    const auto lines = log.Take();
    // Six ticks in six frames: the Ticker logs nothing at the moment it is started, and the
    // removal of its neighbour on the same object costs it no frame.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "other-tick"), 6);
}

TEST_F(SequenceTest, StopByHandleStopAllAndStopFromInside) {
    Recorder* a = Recorded("A");
    const SequenceHandle first = a->StartSequence(Ticker(&log, "first"));
    const SequenceHandle second = a->StartSequence(Ticker(&log, "second"));
    EXPECT_TRUE(first);
    EXPECT_NE(first, second);
    // The handle is declared first so that its address can be passed in. The body reads it after
    // its first wait, by which time StartSequence has returned and the assignment is done.
    SequenceHandle selfStopping;
    selfStopping = a->StartSequence([](CallLog* out, Recorder* owner, SequenceHandle* self) -> Sequence {
        co_await NextFrame();
        out->Add("self");
        owner->StopSequence(*self);
        co_await NextFrame();
        out->Add("self-never");
    }(&log, a, &selfStopping));
    EXPECT_EQ(engine.sequences().runningCount(), 3u);

    a->StopSequence(first);
    a->StopSequence(first);             // twice: ignored
    a->StopSequence(SequenceHandle{});  // none: ignored
    log.Take();
    Frames(2);
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update second self A:LateUpdate"
                                " | A:FixedUpdate A:Update second A:LateUpdate"));
    a->StopAllSequences();
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, RefusedOnAnInactiveObjectAndFreed) {
    Recorder* a = Recorded("A");
    a->gameObject().SetActive(false);
    auto alive = std::make_shared<int>(0);
    uint64_t resumed = 0;
    // In a debug build the statement runs in a child process that must die with this message, so
    // this process starts nothing. With NDEBUG defined it runs here, and the returned handle must
    // be empty.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(a->StartSequence(MarkAfter(NextFrame(), &resumed, alive))),
                       "a sequence of 'A' was not started: the object is inactive");
    EXPECT_EQ(alive.use_count(), 1);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, ExceptionEndsOnlyThatSequence) {
    Recorder* a = Recorded("A");
    a->StartSequence([](CallLog* out) -> Sequence {
        co_await NextFrame();
        out->Add("before-throw");
        // "fine" is resumed after this sequence in the same frame, so fine:1 in the expected log
        // shows that the exception did not cut the pass short.
        throw std::runtime_error("broken step");
    }(&log));
    a->StartSequence(Steps(&log, "fine", 3));
    log.Take();
    Frames(3);
    EXPECT_EQ(log.Take(), Lines("| A:Start A:FixedUpdate A:Update before-throw fine:1 A:LateUpdate"
                                " | A:FixedUpdate A:Update fine:2 A:LateUpdate | A:FixedUpdate A:Update A:LateUpdate"));
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, ConditionThatStopsAnotherSequenceDoesNotUpsetTheOthers) {
    Recorder* a = Recorded("A");
    Recorder* b = Recorded("B");
    Recorder* c = Recorded("C");
    b->StartSequence(Ticker(&log, "b"));  // started first, so it sits before A's in the run order
    uint64_t aResumed = 0;
    // The condition is called while the sequences are being walked, and it stops one that sits
    // earlier in the order. If that entry were taken out on the spot, those behind it would shift
    // under the loop, and C's wait could be mixed up with A's, which has just ended.
    a->StartSequence(MarkAfter(WaitUntil([b] {
                                   b->StopAllSequences();
                                   return true;
                               }),
                               &aResumed, nullptr));
    uint64_t cResumed = 0;
    c->StartSequence(MarkAfter(Wait(10.0f), &cResumed, nullptr));
    Frames(2);
    EXPECT_EQ(aResumed, 1u);
    EXPECT_EQ(cResumed, 0u) << "a wait of 10 s cannot be over after 0.04 s";
}

TEST_F(SequenceTest, EngineTeardownFreesWaitingSequences) {
    auto alive = std::make_shared<int>(0);
    {
        Engine local;
        auto* owner = local.scenes().active().CreateObject("A")->AddComponent<Recorder>(log, "A");
        uint64_t resumed = 0;
        owner->StartSequence(MarkAfter(Wait(100.0f), &resumed, alive));
        local.Frame(kStep);
        // Two owners, the test and the coroutine frame, prove that the sequence is still waiting
        // when the engine goes out of scope.
        EXPECT_EQ(alive.use_count(), 2);
    }
    EXPECT_EQ(alive.use_count(), 1);
}

}  // namespace
