// The order of callbacks within a frame and across frames, read from the log the recorders write.

#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/support/EngineFixture.h"
#include "platform/core/support/Ticker.h"

namespace {

// Pins down when the engine calls each hook by comparing a log of callbacks with an expected text.
// A case builds its scene inside a load, arms recorders to change things in the middle of a frame,
// then runs its frames one by one. The expected lines show the shape of a frame: starts, fixed
// steps, starts again for late arrivals, updates, sequences, late updates. The FramePhases tests
// below use counters instead of the log, and check that skipping idle behaviours never skips one
// that has work.
struct OrderCase {
    const char* name;
    // Builds the scene (through a scene load) and arms the recorders.
    std::function<void(EngineFixture&)> arrange;
    std::vector<double> frames;
    // Every line from the load on; "|" starts a frame.
    std::string expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FrameOrder : public EngineFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FrameOrder, CallbacksRunInOrder) {
    const OrderCase& c = GetParam();
    // The fixture itself is handed to the case, so the lambdas may keep a reference to it: it
    // outlives the frames run below.
    c.arrange(*this);
    for (double seconds : c.frames) Frames(1, seconds);
    EXPECT_EQ(log.Take(), Lines(c.expected));
}

const OrderCase kCases[] = {
    {"CreationOrderAndSequencesBetweenUpdateAndLateUpdate",
     [](EngineFixture& f) {
         f.Load([&f](Scene& scene) {
             GameObject* a = scene.CreateObject("A");
             Recorder* ra = f.Record(a, "A");
             f.Record(scene.CreateObject("B", a), "B");
             f.Record(a, "A2");  // created after B although it sits on B's parent
             // The sequence starts in the first frame but logs nothing there; its first line comes
             // in the second frame, after the last Update and before the first LateUpdate.
             ra->On("Start", [&f](Recorder& self) { self.StartSequence(Ticker(&f.log, "A:seq")); });
         });
     },
     {0.02, 0.02},
     "A:Awake A:OnEnable B:Awake B:OnEnable A2:Awake A2:OnEnable"
     " | A:Start B:Start A2:Start A:FixedUpdate B:FixedUpdate A2:FixedUpdate"
     "   A:Update B:Update A2:Update A:LateUpdate B:LateUpdate A2:LateUpdate"
     " | A:FixedUpdate B:FixedUpdate A2:FixedUpdate A:Update B:Update A2:Update A:seq"
     "   A:LateUpdate B:LateUpdate A2:LateUpdate"},

    {"FixedStepsCarryTheRemainder",
     [](EngineFixture& f) { f.Load([&f](Scene&) { f.Recorded("A"); }); },
     // 0.05 s makes two steps and keeps 0.01 s; 0.01 s more makes the third; then one every 0.02 s.
     {0.05, 0.01, 0.01, 0.01},
     "A:Awake A:OnEnable"
     " | A:Start A:FixedUpdate A:FixedUpdate A:Update A:LateUpdate"
     " | A:FixedUpdate A:Update A:LateUpdate"
     " | A:Update A:LateUpdate"
     " | A:FixedUpdate A:Update A:LateUpdate"},

    {"BehaviourAddedInUpdateStartsNextFrame",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) {
             // Once matters here: with On, every Update of A would add another B. Awake and
             // OnEnable run at once inside the call, but B gets neither Update nor LateUpdate
             // until it has started in the next frame.
             f.Recorded("A")->Once("Update", [&f](Recorder& self) { f.Record(&self.gameObject(), "B"); });
         });
     },
     {0.02, 0.02},
     "A:Awake A:OnEnable"
     " | A:Start A:FixedUpdate A:Update B:Awake B:OnEnable A:LateUpdate"
     " | B:Start A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate"},

    {"BehaviourAddedInFixedUpdateStartsBeforeTheUpdateWalk",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) {
             // Starts are handed out twice in a frame, before the fixed steps and again before the
             // updates. B arrives between the two, so the second walk starts it in time for this
             // frame's Update.
             f.Recorded("A")->Once("FixedUpdate", [&f](Recorder& self) { f.Record(&self.gameObject(), "B"); });
         });
     },
     // Two fixed steps: B was not started yet, so the second step leaves it out.
     {0.04},
     "A:Awake A:OnEnable"
     " | A:Start A:FixedUpdate B:Awake B:OnEnable A:FixedUpdate B:Start A:Update B:Update A:LateUpdate B:LateUpdate"},

    {"BehaviourAddedInStartIsNotStartedInThatWalk",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) {
             // B arrives while the first start walk is under way and is left for the second, so it
             // misses the frame's FixedUpdate but not its Update.
             f.Recorded("A")->Once("Start", [&f](Recorder& self) { f.Record(&self.gameObject(), "B"); });
         });
     },
     {0.02},
     "A:Awake A:OnEnable"
     " | A:Start B:Awake B:OnEnable A:FixedUpdate B:Start A:Update B:Update A:LateUpdate B:LateUpdate"},

    {"DisabledInAwakeStartsOnceEnabled",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) {
             Recorder* a = f.Recorded("A");
             // The hook can still be armed at this point because behaviours built during a load
             // awake after they are set up. Switching off in Awake also holds back OnEnable, and
             // Start waits with it.
             a->Once("Awake", [](Recorder& self) { self.SetEnabled(false); });
             // OnEnable runs inside this call, but A stands before B and the LateUpdate walk has
             // passed it, so A's first calls come in the next frame, beginning with Start.
             f.Recorded("B")->Once("LateUpdate", [a](Recorder&) { a->SetEnabled(true); });
         });
     },
     {0.02, 0.02},
     "A:Awake B:Awake B:OnEnable"
     " | B:Start B:FixedUpdate B:Update B:LateUpdate A:OnEnable"
     " | A:Start A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate"},

    {"DeactivatedMidFrameMissesTheRestAndResumesWithoutAwakeOrStart",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) {
             Recorder* a = f.Recorded("A");
             Recorder* b = f.Recorded("B");
             a->On("Update", [b](Recorder&) {
                 // The count already reads 1 during the first frame. B stands after A, so it loses
                 // this frame's Update as well as its LateUpdate.
                 if (Time::frameCount() == 1) b->gameObject().SetActive(false);
                 // The Update walk has not reached B yet, so B joins it at once. Its FixedUpdate
                 // for this frame is already past and is not made up.
                 if (Time::frameCount() == 3) b->gameObject().SetActive(true);
             });
         });
     },
     {0.02, 0.02, 0.02},
     "A:Awake A:OnEnable B:Awake B:OnEnable"
     " | A:Start B:Start A:FixedUpdate B:FixedUpdate A:Update B:OnDisable A:LateUpdate"
     " | A:FixedUpdate A:Update A:LateUpdate"
     " | A:FixedUpdate A:Update B:OnEnable B:Update A:LateUpdate B:LateUpdate"},

    {"AsleepMissesEveryPhaseAndWokenLateRunsWhatIsLeftOfTheFrame",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) {
             Recorder* a = f.Recorded("A");
             // Sleeping takes effect from the next phase on and, unlike disabling, logs no
             // OnDisable.
             a->Once("Start", [](Recorder& self) { self.Sleep(); });
             f.Recorded("B")->On("Update", [a](Recorder&) {
                 // A stands before B, so this frame's Update walk is already past it; LateUpdate
                 // is the first phase it can still join.
                 if (Time::frameCount() == 2) a->Wake();
             });
         });
     },
     {0.02, 0.02, 0.02},
     "A:Awake A:OnEnable B:Awake B:OnEnable"
     " | A:Start B:Start B:FixedUpdate B:Update B:LateUpdate"
     " | B:FixedUpdate B:Update A:LateUpdate B:LateUpdate"
     " | A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate"},

    {"SleepOutlastsSwitchingOffAndOnAndWokenEarlyRunsInThatPhase",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) {
             Recorder* a = f.Recorded("A");
             Recorder* b = f.Recorded("B");
             b->Once("Update", [](Recorder& self) { self.Sleep(); });
             a->On("Update", [b](Recorder&) {
                 if (Time::frameCount() == 2) {
                     // The pair logs OnDisable and OnEnable but does not wake B, which has no
                     // Update in this frame.
                     b->SetEnabled(false);
                     b->SetEnabled(true);
                 }
                 // B stands after A in the walk, so it gets this very Update, while the
                 // FixedUpdate earlier in the frame stays missed.
                 if (Time::frameCount() == 3) b->Wake();
             });
         });
     },
     {0.02, 0.02, 0.02},
     "A:Awake A:OnEnable B:Awake B:OnEnable"
     " | A:Start B:Start A:FixedUpdate B:FixedUpdate A:Update B:Update A:LateUpdate"
     " | A:FixedUpdate A:Update B:OnDisable B:OnEnable A:LateUpdate"
     " | A:FixedUpdate A:Update B:Update A:LateUpdate B:LateUpdate"},

    {"TimeScaleZeroRunsNoFixedStep",
     [](EngineFixture& f) {
         f.Load([&f](Scene&) { f.Recorded("A"); });
         // Set after the load and before the first frame. Start, Update and LateUpdate go on with
         // game time frozen; only the fixed steps stop, even with 0.05 s frames.
         Time::SetTimeScale(0.0f);
     },
     {0.05, 0.05},
     "A:Awake A:OnEnable | A:Start A:Update A:LateUpdate | A:Update A:LateUpdate"},
};

INSTANTIATE_TEST_SUITE_P(Core, FrameOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OrderCase>& tested) {
                             return std::string(tested.param.name);
                         });

// The scene learns which behaviours have nothing to do in a phase and passes them over; what it
// learnt must stay with each behaviour as the list closes up behind the destroyed.
class Idle : public Behaviour {};

class Counting : public Behaviour {
public:
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;

protected:
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// Takes part in a single phase, so it tells apart a list that keeps phases per behaviour from one
// that keeps them per place.
class UpdateOnly : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

using FramePhases = EngineFixture;

// The order is Idle, UpdateOnly, Idle2, Counting. When Idle goes, the others each move up one
// place; phases left behind at the old places would give UpdateOnly the idle entry and Counting
// that of Idle2, and their counts would stop short of 5.
TEST_F(FramePhases, EachBehaviourKeepsItsPhasesAsTheListClosesUp) {
    Ref<Counting> counting;
    Ref<UpdateOnly> updateOnly;
    Ref<GameObject> idle;
    Load([&](Scene&) {
        idle = Object("Idle");
        idle->AddComponent<Idle>();
        updateOnly = Object("UpdateOnly")->AddComponent<UpdateOnly>();
        Object("Idle2")->AddComponent<Idle>();
        counting = Object("Counting")->AddComponent<Counting>();
    });
    Frames(2);
    scene().Destroy(idle.get());
    Frames(1);  // the list closes up at the end of this frame
    // Added after the list has closed up, so it takes a place that was in use before and must not
    // inherit what was learnt there.
    Ref<Counting> late = Object("Late")->AddComponent<Counting>();
    Frames(2);

    EXPECT_EQ(updateOnly->updates, 5);
    EXPECT_EQ(counting->fixedUpdates, 5);
    EXPECT_EQ(counting->updates, 5);
    EXPECT_EQ(counting->lateUpdates, 5);
    EXPECT_EQ(late->fixedUpdates, 2);
    EXPECT_EQ(late->updates, 2);
    EXPECT_EQ(late->lateUpdates, 2);
}

// The phases pass over idle behaviours a word of 64 at a time; one woken by a behaviour before it
// in the walk still runs in that walk, even in a stretch that was all idle and in the waker's own
// word, and one woken behind it runs from the next phase on; one stopped ahead of the walk is
// passed over.
class Waker : public Behaviour {
public:
    std::vector<Ref<Behaviour>> wakes;
    std::vector<Ref<Behaviour>> stops;

protected:
    void Update() override {
        for (const Ref<Behaviour>& behaviour : wakes) behaviour->SetEnabled(true);
        for (const Ref<Behaviour>& behaviour : stops) behaviour->SetEnabled(false);
        // Emptying both lists makes the waker act in one frame only.
        wakes.clear();
        stops.clear();
    }
};

// With 140 behaviours the walk covers two full words (0 to 63 and 64 to 127) and a partial third
// (128 to 139). The waker at 9 leaves room on both sides within its own word.
TEST_F(FramePhases, IdleStretchesArePassedOverAndAWokenOneAheadJoinsTheWalk) {
    constexpr int kCount = 140;
    constexpr int kWaker = 9;
    std::vector<Ref<Counting>> counting(kCount);
    Ref<Waker> waker;
    Load([&](Scene&) {
        for (int i = 0; i < kCount; ++i) {
            GameObject* object = Object("B" + std::to_string(i));
            if (i == kWaker) {
                waker = object->AddComponent<Waker>();
            } else {
                counting[i] = object->AddComponent<Counting>();
            }
        }
    });
    Frames(1);  // every one has started
    const std::vector<int> running{0, 12, 70, kCount - 2, kCount - 1};
    // 3 lies behind the waker, 15 and 20 ahead in its word, 64 and 100 in the second word with 64
    // as its first place, and 137 in the partial last one.
    const std::vector<int> woken{3, 15, 20, 64, 100, 137};
    const std::vector<int> stopped{12, 70};
    auto among = [](const std::vector<int>& list, int i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    };
    for (int i = 0; i < kCount; ++i) {
        // The waker's own slot holds an empty Ref, which has to be tested before use.
        if (counting[i] && !among(running, i)) counting[i]->SetEnabled(false);
    }
    for (int i : woken) waker->wakes.emplace_back(counting[i].get());
    for (int i : stopped) waker->stops.emplace_back(counting[i].get());
    Frames(1);

    for (int i = 0; i < kCount; ++i) {
        if (!counting[i]) continue;
        // Everyone had one Update in the first frame. A second goes to 15, 20, 64, 100 and 137,
        // while 3 was already passed when it was woken.
        const bool wokenAhead = i > kWaker && among(woken, i);
        const bool goesOn = among(running, i) && !among(stopped, i);
        EXPECT_EQ(counting[i]->updates, goesOn || wokenAhead ? 2 : 1) << "behaviour " << i;
        // LateUpdate begins after the waker has acted, so 3 counts here too, and 12 and 70,
        // stopped ahead of the walk, stay at 1 in both phases.
        EXPECT_EQ(counting[i]->lateUpdates, goesOn || among(woken, i) ? 2 : 1) << "behaviour " << i;
    }
}

}  // namespace
