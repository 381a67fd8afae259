/*
 * Runs animators with small hand-built controllers inside a real engine, a counted number of
 * frames at a time, and checks the events sent, the current state and the progress of its clip.
 * Builder functions make the controllers, the fixture puts an animator and its listeners on scene
 * objects, and the listeners append to one shared log that tests compare as a single line of
 * words. Speed, parameters and switches are set first and frames stepped afterwards, since their
 * effect on playback shows only once a frame has run. Where one rule has several outcomes, a table
 * of cases feeds a single test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace {

using Controller = std::shared_ptr<const AnimatorController>;

// Writes down every animation event its object's animator sends, then runs the armed reaction.
class EventListener : public Behaviour {
public:
    // The log is borrowed, so it must outlive the listener. The prefix tells several listeners on
    // one log apart; left empty, the bare event name is logged.
    explicit EventListener(std::vector<std::string>& log, std::string prefix = "")
        : log_(&log), prefix_(std::move(prefix)) {}
    // Empty unless a test arms it. It lets a test change the animator in the middle of event
    // delivery.
    std::function<void(std::string_view)> reaction;

protected:
    void OnAnimationEvent(std::string_view name) override {
        // Logged before the reaction runs, so the event is on record even when the reaction
        // disables or destroys the animator that sent it.
        log_->push_back(prefix_ + std::string(name));
        if (reaction) reaction(name);
    }

private:
    std::vector<std::string>* log_;
    std::string prefix_;
};

// Length and event times are in seconds of the clip. The speed here belongs to the clip and is
// multiplied with the animator's own speed.
AnimationClip Clip(float length, bool loop, std::vector<AnimationClip::Event> events, float speed = 1.0f) {
    return AnimationClip{.name = "clip", .length = length, .loop = loop, .speed = speed, .events = std::move(events)};
}

Controller SingleState(AnimationClip clip) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Single";
    // With a single state and no transitions, a test sees nothing but clip timing. No default
    // state is named, so playback begins in the first state added.
    controller->AddState("Play", std::move(clip));
    return controller;
}

// Idle <-> Walk on the bool "Walking"; any state -> Dead on the bool "Dead", listed last because
// transitions from any state are checked first all the same.
Controller Locomotion() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Locomotion";
    controller->AddBool("Walking");
    controller->AddBool("Dead");
    controller->AddState("Idle", Clip(1.0f, true, {}));
    // The step lies at half the clip, so it is sent on the second frame of 1/8 s after entering
    // Walk.
    controller->AddState("Walk", Clip(0.5f, true, {{0.25f, "Step"}}));
    // An event at time zero is sent on the frame that enters the state. A restart of Dead would
    // therefore show up as a second "Fall" in the log.
    controller->AddState("Dead", Clip(1.0f, false, {{0.0f, "Fall"}}));
    controller->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Walking", true}}});
    controller->AddTransition({.from = "Walk", .to = "Idle", .conditions = {{"Walking", false}}});
    controller->AddTransition(
        {.from = std::string(AnimatorController::kAnyState), .to = "Dead", .conditions = {{"Dead", true}}});
    return controller;
}

// A shot from any state on the trigger "Shoot" while "Armed"; the shot plays to its end, then Idle.
Controller Shooter(bool canRestartShot) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Shooter";
    controller->AddTrigger("Shoot");
    // Starts out true, so a test needs only the trigger to shoot unless it lowers "Armed" first.
    controller->AddBool("Armed", true);
    controller->AddState("Idle", Clip(1.0f, true, {}));
    controller->AddState("Shot", Clip(0.5f, false, {{0.25f, "Fire"}}));
    // Both conditions must hold together. While "Armed" is false the trigger is not spent but
    // stays set.
    controller->AddTransition({.from = std::string(AnimatorController::kAnyState),
                               .to = "Shot",
                               .conditions = {{"Shoot", true}, {"Armed", true}},
                               .canTransitionToSelf = canRestartShot});
    // There are no conditions, so the exit time alone opens this transition. It is measured in
    // clip lengths: 1.0 is the whole 0.5 s shot, reached after four frames, and the fifth frame
    // leaves.
    controller->AddTransition({.from = "Shot", .to = "Idle", .exitTime = 1.0f});
    return controller;
}

// Turns a log into one line so that order and count are checked by one comparison. An empty log
// gives an empty string, which is how the tests express silence.
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Builds the expected log of a looping clip in the format of Joined: "Start Step" three times
// gives "Start Step Start Step Start Step".
std::string Repeated(const std::string& words, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (out.empty() ? "" : " ") + words;
    return out;
}

// Frames of 1/8 s: binary-exact, so a play head lands exactly on the moments the tests name.
constexpr double kFrame = 0.125;

class AnimatorTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: listeners living in the
    // engine's scene keep a pointer to this vector.
    std::vector<std::string> log;
    Engine engine;
    // Initialised from the engine, so it must stay below that member.
    GameObject* hero = engine.scenes().active().CreateObject("Hero");

    // A null object means the hero. The component stays with its object; callers only borrow the
    // pointer.
    Animator* AddAnimator(Controller controller, GameObject* object = nullptr) {
        return (object ? object : hero)->AddComponent<Animator>(std::move(controller));
    }
    // Listeners on one object hear an event in the order they were added, so the order of these
    // calls shapes the expected log.
    EventListener* AddListener(GameObject* object = nullptr, std::string prefix = "") {
        return (object ? object : hero)->AddComponent<EventListener>(log, std::move(prefix));
    }
    void Frames(int count, double seconds = kFrame) { StepFrames(engine, count, seconds); }
};

// ---- when events fire ----

struct EventCase {
    // Also becomes the test's name, so it must be unique in its table and made of letters, digits
    // or underscores.
    const char* label;
    AnimationClip clip;
    // The animator's speed, applied on top of the speed stored in the clip.
    float speed;
    double frameSeconds;
    int frames;
    std::string expected;
    // Counts whole passes as well as the current fraction: ten finished loops read 10.0 and do not
    // wrap back to 0.
    float normalizedTime;
};

// googletest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. Failures then show the label instead of raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

class AnimatorEventTiming : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTiming, FiresEachPassedMomentOnceInTimeOrder) {
    const EventCase& c = GetParam();
    Animator* animator = AddAnimator(SingleState(c.clip));
    animator->speed = c.speed;
    AddListener();
    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(Joined(log), c.expected);
    // A tolerance is needed because 600 steps of 1/60 s pile up rounding errors, unlike steps of
    // 1/8 s.
    EXPECT_NEAR(animator->normalizedTime(), c.normalizedTime, 1e-4);
}

// Time played is frames times frame length times both speeds. One frame at speed 8 plays 1 s,
// which is four passes of a 0.25 s clip; clip speed 2 with animator speed 4 gives the same. In the
// wrap case two frames at speed 4 end exactly at 1.0 s, so the last "End" is followed at once by
// the "Start" of the third pass. The 0.3 s clip sends its 33rd step at 9.75 s, and the next would
// come at 10.05 s, just after the 10 s run. A one-shot's normalized time keeps growing past 1,
// here to 3.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEventTiming,
    ::testing::Values(EventCase{"OncePerLoopOverTenLoops", Clip(0.5f, true, {{0.25f, "Step"}}), 1.0f, kFrame, 40,
                                Repeated("Step", 10), 10.0f},
                      EventCase{"FourLoopsInOneStep", Clip(0.25f, true, {{0.125f, "Hit"}}), 8.0f, kFrame, 1,
                                Repeated("Hit", 4), 4.0f},
                      EventCase{"ClipSpeedScalesTheRate", Clip(0.25f, true, {{0.125f, "Hit"}}, 2.0f), 4.0f, kFrame, 1,
                                Repeated("Hit", 4), 4.0f},
                      // Given out of order on purpose: AddState sorts them. At each wrap the end fires before
                      // the start of the next pass, also when the play head lands exactly on the wrap.
                      EventCase{"StartAndEndAtEveryWrap",
                                Clip(0.5f, true, {{0.5f, "End"}, {0.0f, "Start"}, {0.25f, "Mid"}}), 4.0f, kFrame, 2,
                                "Start Mid End Start Mid End Start", 2.0f},
                      EventCase{"StartAndEndInSmallSteps", Clip(0.5f, true, {{0.5f, "End"}, {0.0f, "Start"}}), 1.0f,
                                kFrame, 8, "Start End Start End Start", 2.0f},
                      EventCase{"OneShotFiresItsEndOnceAndHolds", Clip(0.5f, false, {{0.0f, "Start"}, {0.5f, "End"}}),
                                1.0f, kFrame, 12, "Start End", 3.0f},
                      // 1/60 s frames never land on a loop boundary: nothing may be lost or doubled at the wraps.
                      EventCase{"UnevenFramesOverManyLoops", Clip(0.3f, true, {{0.15f, "Step"}}), 1.0f, 1.0 / 60.0, 600,
                                Repeated("Step", 33), 10.0f / 0.3f}),
    [](const ::testing::TestParamInfo<EventCase>& tested) { return std::string(tested.param.label); });

TEST_F(AnimatorTest, EventsReachOnlyLiveBehavioursOfTheAnimatorsObject) {
    // The event sits at time zero, so a single frame is enough to send it.
    AddAnimator(SingleState(Clip(1.0f, true, {{0.0f, "Go"}})));
    AddListener(hero, "first:");
    // Placed between two live listeners to show that a disabled one is passed over without cutting
    // off those behind it.
    AddListener(hero, "off:")->SetEnabled(false);
    AddListener(hero, "second:");
    // Events do not travel down the hierarchy: a child of the animator's object hears nothing.
    AddListener(engine.scenes().active().CreateObject("Weapon", hero), "child:");
    Frames(1);
    EXPECT_EQ(Joined(log), "first:Go second:Go");
}

// Both clips send their event at time zero, so the order of the log is the order in which the two
// animators were advanced.
TEST_F(AnimatorTest, AnimatorsAdvanceInCreationOrder) {
    GameObject* zombie = engine.scenes().active().CreateObject("Zombie");
    Animator* first = AddAnimator(SingleState(Clip(1.0f, true, {{0.0f, "Go"}})), hero);
    AddAnimator(SingleState(Clip(1.0f, true, {{0.0f, "Go"}})), zombie);
    AddListener(hero, "hero:");
    AddListener(zombie, "zombie:");
    // Going live again puts the first animator last in enable order, not in creation order.
    first->SetEnabled(false);
    first->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Joined(log), "hero:Go zombie:Go");
}

// ---- clocks and the enable switch ----

struct ClockCase {
    const char* label;
    Animator::UpdateMode mode;
    std::string expected;
    float normalizedTime;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.label; }

class AnimatorClock : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AnimatorClock, TimeScaleZeroFreezesOnlyGameTime) {
    Animator* animator = AddAnimator(SingleState(Clip(0.5f, true, {{0.0f, "Start"}, {0.25f, "Step"}})));
    animator->updateMode = GetParam().mode;
    AddListener();
    // In Normal mode each frame now lasts zero seconds, and even the event at time zero stays
    // unsent.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(Joined(log), GetParam().expected);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), GetParam().normalizedTime);
}

// Unscaled, ten frames last 1.25 s, or 2.5 passes of the 0.5 s clip. The third "Step" is due at
// exactly 1.25 s and still belongs to the last frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorClock,
    ::testing::Values(ClockCase{"Normal", Animator::UpdateMode::Normal, "", 0.0f},
                      ClockCase{"Unscaled", Animator::UpdateMode::UnscaledTime, Repeated("Start Step", 3), 2.5f}),
    [](const ::testing::TestParamInfo<ClockCase>& tested) { return std::string(tested.param.label); });

// The two ways of silencing an animator, crossed with whether it keeps its state meanwhile.
struct PauseCase {
    const char* label;
    bool byDeactivatingObject;
    bool keepState;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.label; }

class AnimatorPause : public AnimatorTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AnimatorPause, StandsStillAndSilentThenResumesOrStartsOver) {
    const PauseCase& c = GetParam();
    Animator* animator = AddAnimator(Locomotion());
    animator->keepAnimatorStateOnDisable = c.keepState;
    AddListener();
    animator->SetBool("Walking", true);
    Frames(3);  // Walk from the first frame on: 0.375 s in, one step at 0.25 s
    ASSERT_EQ(Joined(log), "Step");
    const auto setLive = [&](bool live) {
        c.byDeactivatingObject ? hero->SetActive(live) : animator->SetEnabled(live);
    };

    setLive(false);
    // A running animator would play 1 s here, two more passes of Walk, and log two more steps.
    Frames(8);
    EXPECT_EQ(Joined(log), "Step");
    // State and progress can still be read while the animator is off, even in the cases that start
    // over: the reset shows only when it goes live again.
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);

    setLive(true);
    // No frame is stepped in between, so the reset must be complete when the call that brings the
    // animator back returns.
    EXPECT_EQ(animator->currentStateName(), c.keepState ? "Walk" : "Idle");
    // Starting over also returns parameters to their defaults, and "Walking" defaults to false.
    EXPECT_EQ(animator->GetBool("Walking"), c.keepState);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), c.keepState ? 0.75f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorPause,
    ::testing::Values(PauseCase{"DisabledStartsOver", false, false}, PauseCase{"DisabledKeepsState", false, true},
                      PauseCase{"DeactivatedStartsOver", true, false}, PauseCase{"DeactivatedKeepsState", true, true}),
    [](const ::testing::TestParamInfo<PauseCase>& tested) { return std::string(tested.param.label); });

// ---- parameters and transitions ----

struct ChoiceCase {
    bool walking;
    bool dead;
    const char* state;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << (c.walking ? "walking" : "standing") << (c.dead ? ", dead" : ", alive");
}

class AnimatorStateChoice : public AnimatorTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AnimatorStateChoice, BoolsPickTheStateInOneFrame) {
    Animator* animator = AddAnimator(Locomotion());
    animator->SetBool("Walking", GetParam().walking);
    animator->SetBool("Dead", GetParam().dead);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), GetParam().state);
}

// The row with both bools true is the telling one: Idle to Walk is open as well, yet the
// transition from any state wins.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorStateChoice,
                         ::testing::Values(ChoiceCase{false, false, "Idle"}, ChoiceCase{true, false, "Walk"},
                                           ChoiceCase{true, true, "Dead"}, ChoiceCase{false, true, "Dead"}),
                         PrintedName());

TEST_F(AnimatorTest, WalkReturnsToIdleWhenTheBoolDrops) {
    Animator* animator = AddAnimator(Locomotion());
    animator->SetBool("Walking", true);
    Frames(2);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    animator->SetBool("Walking", false);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // Transitions are taken before the play head moves. Idle is entered at 0 and then advanced by
    // the whole frame, giving 0.125 of its 1 s clip.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f);
}

// Wait -> Late once "Open" and at half the clip; Wait -> Early on "Hurry", at once; Early -> Wait
// when "Hurry" drops. Late is listed first.
Controller Gate() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Gate";
    controller->AddBool("Open");
    controller->AddBool("Hurry");
    controller->AddState("Wait", Clip(1.0f, true, {}));
    controller->AddState("Early", Clip(1.0f, true, {}));
    controller->AddState("Late", Clip(1.0f, true, {}));
    // The exit time is a fraction of the clip, so 0.5 of 1 s is reached after four frames. Both
    // the bool and the exit time are required.
    controller->AddTransition({.from = "Wait", .to = "Late", .conditions = {{"Open", true}}, .exitTime = 0.5f});
    // Has no exit time, so it must be taken even while the transition listed before it is still
    // waiting for its own.
    controller->AddTransition({.from = "Wait", .to = "Early", .conditions = {{"Hurry", true}}});
    controller->AddTransition({.from = "Early", .to = "Wait", .conditions = {{"Hurry", false}}});
    return controller;
}

// The animator looks at its transitions again only when a value changed, a state was entered or
// the play head reached an exit time: whatever comes first must still be taken in its frame.
struct GateStep {
    // When null, the value below is ignored and the bools stay as the earlier steps left them.
    const char* set;  // the bool set before the frames, or null
    bool value;
    int frames;
    const char* state;  // after the frames
};

struct GateCase {
    const char* label;
    std::vector<GateStep> steps;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.label; }

class AnimatorGate : public AnimatorTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AnimatorGate, TakesEachTransitionInTheFrameItOpens) {
    Animator* animator = AddAnimator(Gate());
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const GateStep& step = GetParam().steps[i];
        if (step.set) animator->SetBool(step.set, step.value);
        Frames(step.frames);
        // The step index tells which part of a case failed, since the expected state may be the
        // same in several steps.
        EXPECT_EQ(animator->currentStateName(), step.state) << "after step " << i;
    }
}

// After four frames the play head stands exactly on the exit time and the state is still Wait; the
// look at the start of the fifth frame takes the transition. An exit time once reached stays
// reached, after 6 frames or after 40, so opening the bool then works on the next frame. In the
// last case Wait is entered afresh when "Hurry" drops: that frame and three more bring it to 0.5,
// and one further frame leads to Late.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorGate,
    ::testing::Values(GateCase{"OpenedBeforeTheExitTime", {{"Open", true, 4, "Wait"}, {nullptr, false, 1, "Late"}}},
                      GateCase{"OpenedAfterTheExitTime", {{nullptr, false, 6, "Wait"}, {"Open", true, 1, "Late"}}},
                      GateCase{"OpenedAfterManyLoops", {{nullptr, false, 40, "Wait"}, {"Open", true, 1, "Late"}}},
                      GateCase{"HurriedWhileTheExitTimeIsAhead",
                               {{"Open", true, 2, "Wait"}, {"Hurry", true, 1, "Early"}}},
                      GateCase{"OpenedAndShutBeforeTheExitTime",
                               {{"Open", true, 2, "Wait"}, {"Open", false, 4, "Wait"}, {"Open", true, 1, "Late"}}},
                      GateCase{"BackToWaitWithTheGateOpen",
                               {{"Hurry", true, 1, "Early"},
                                {"Open", true, 1, "Early"},
                                {"Hurry", false, 1, "Wait"},
                                {nullptr, false, 3, "Wait"},
                                {nullptr, false, 1, "Late"}}}),
    PrintedName());

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    Animator* animator = AddAnimator(Locomotion());
    AddListener();
    animator->SetBool("Dead", true);
    // The bool stays true for all 16 frames, so the transition into Dead keeps its condition met.
    // Normalized time reaching 2.0 with a single "Fall" shows that the state was entered once.
    Frames(16);
    EXPECT_EQ(animator->currentStateName(), "Dead");
    EXPECT_EQ(Joined(log), "Fall");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.0f);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator* animator = AddAnimator(Shooter(false));
    AddListener();
    animator->SetBool("Armed", false);
    animator->SetTrigger("Shoot");
    Frames(4);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // GetBool also reads triggers, which makes it possible to see whether one is still waiting.
    EXPECT_TRUE(animator->GetBool("Shoot"));

    animator->SetBool("Armed", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Shot");
    // Taking the transition clears the trigger, while the ordinary bool "Armed" stays true.
    EXPECT_FALSE(animator->GetBool("Shoot"));

    // The shot plays to its end, then Idle; the consumed trigger shoots no more.
    Frames(3);
    // Four frames of the shot have now run, 0.5 s in all, so it stands exactly at its end; it is
    // left one frame later.
    EXPECT_EQ(animator->currentStateName(), "Shot");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Frames(8);
    EXPECT_EQ(Joined(log), "Fire");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAShotNotYetTaken) {
    Animator* animator = AddAnimator(Shooter(false));
    animator->SetTrigger("Shoot");
    // No frame has run since the trigger was set, so no transition has had the chance to consume
    // it.
    animator->ResetTrigger("Shoot");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Shoot"));
}

// Whether the shot may interrupt itself, and how far it has played one frame after a second
// trigger.
struct RetriggerCase {
    const char* label;
    bool canRestartShot;
    float normalizedAfterRetrigger;
};

void PrintTo(const RetriggerCase& c, std::ostream* os) { *os << c.label; }

class AnimatorRetrigger : public AnimatorTest, public ::testing::WithParamInterface<RetriggerCase> {};

TEST_P(AnimatorRetrigger, ASecondTriggerRestartsOrWaitsForTheShotToEnd) {
    Animator* animator = AddAnimator(Shooter(GetParam().canRestartShot));
    AddListener();
    animator->SetTrigger("Shoot");
    // Brings the shot to 0.25 s, the moment of its event, and leaves it half played when the
    // second trigger arrives.
    Frames(2);
    ASSERT_EQ(Joined(log), "Fire");
    animator->SetTrigger("Shoot");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Shot");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), GetParam().normalizedAfterRetrigger);
    // Either way the second trigger is not lost.
    Frames(12);
    // Twelve frames are enough for both cases: the waiting one must finish the first shot, pass
    // through Idle, play the second shot and return.
    EXPECT_EQ(Joined(log), "Fire Fire");
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// A restarted shot has played one frame, 0.125 of 0.5 s, which is 0.25. One that goes on has
// played three, 0.375 of 0.5 s, which is 0.75.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorRetrigger,
                         ::testing::Values(RetriggerCase{"Restarts", true, 0.25f},
                                           RetriggerCase{"Waits", false, 0.75f}),
                         [](const ::testing::TestParamInfo<RetriggerCase>& tested) {
                             return std::string(tested.param.label);
                         });

TEST_F(AnimatorTest, OneShotEventAtItsEndFiresBeforeExitTimeLeavesIt) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Attack");
    controller->AddState("Idle", Clip(1.0f, true, {}));
    controller->AddState("Blow", Clip(0.5f, false, {{0.5f, "Hit"}}));
    controller->AddTransition({.from = "Idle", .to = "Blow", .conditions = {{"Attack", true}}});
    controller->AddTransition({.from = "Blow", .to = "Idle", .exitTime = 1.0f});
    Animator* animator = AddAnimator(controller);
    AddListener();
    animator->SetTrigger("Attack");
    Frames(4);  // lands exactly on the end of the blow
    EXPECT_EQ(Joined(log), "Hit");
    // The exit time and the event share one moment, so the event went out on the previous frame
    // and the state is left only now, without sending it again.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(Joined(log), "Hit");
}

TEST_F(AnimatorTest, WrongParameterNamesAndKindsChangeNothing) {
    Animator* animator = AddAnimator(Shooter(false));
    // In a Debug build the call dies in a child process and the animator here is untouched; in
    // other builds it runs here and must be ignored. The checks further down hold either way.
    EXPECT_DEBUG_DEATH(animator->SetBool("Shoot", true), "parameter 'Shoot' of '.*' is not a bool");
    EXPECT_DEBUG_DEATH(animator->SetTrigger("Armed"), "parameter 'Armed' of '.*' is not a trigger");
    EXPECT_DEBUG_DEATH(animator->ResetTrigger("Armed"), "parameter 'Armed' of '.*' is not a trigger");
    EXPECT_DEBUG_DEATH(animator->SetBool("Missing", true), "has no parameter 'Missing'");
    EXPECT_FALSE(animator->GetBool("Shoot"));
    EXPECT_TRUE(animator->GetBool("Armed"));
    // The inner expectation counts where the call survives: an unknown name then reads as false.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(animator->GetBool("Missing")), "has no parameter 'Missing'");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, InstantiatedCopyStartsOverWithTheSameController) {
    Animator* animator = AddAnimator(Locomotion());
    animator->speed = 2.0f;
    animator->SetBool("Walking", true);
    Frames(3);
    ASSERT_EQ(animator->currentStateName(), "Walk");

    // Made in mid-walk, so that a copied state, progress or parameter would be noticed.
    GameObject* copy = engine.scenes().active().Instantiate(*hero);
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->controller(), animator->controller());
    EXPECT_EQ(copied->currentStateName(), "Idle");
    EXPECT_FALSE(copied->GetBool("Walking"));
    // Speed is a setting of the component and is copied, unlike what the animator was playing.
    EXPECT_FLOAT_EQ(copied->speed, 2.0f);
    Frames(1);
    // One frame of 0.125 s at the copied speed 2 plays 0.25 s of the 1 s Idle clip.
    EXPECT_FLOAT_EQ(copied->normalizedTime(), 0.25f);
}

// ---- faulty content ----

struct FaultCase {
    const char* label;
    std::function<void(AnimatorController&)> spoil;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class AnimatorFaultyController : public AnimatorTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AnimatorFaultyController, IsRefusedAndTheAnimatorStaysInert) {
    // Locomotion hands out a pointer to const, so a copy is made for the case to alter.
    auto controller = std::make_shared<AnimatorController>(*Locomotion());
    GetParam().spoil(*controller);
    Animator* animator = nullptr;
    // Where the refusal ends the process, the assignment happens in the child and the pointer here
    // stays null.
    EXPECT_DEBUG_DEATH(animator = AddAnimator(controller), "was refused; the animator has none");
    if (!animator) return;  // a Debug build stops at the refusal; the others go on without the controller
    AddListener();
    EXPECT_EQ(animator->controller(), nullptr);
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_EQ(animator->currentClip(), nullptr);
    // With no controller there are no parameters either, yet the call must pass without ending the
    // process or waking the animator.
    animator->SetBool("Walking", true);
    Frames(4);
    EXPECT_TRUE(log.empty());
}

// The indices follow the order in Locomotion: state 1 is Walk, parameter 1 is "Dead", and
// transition 0 leads from Idle to Walk. An event at 0.75 s lies beyond the 0.5 s of Walk.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorFaultyController,
    ::testing::Values(
        FaultCase{"NoState",
                  [](AnimatorController& c) {
                      c.states.clear();
                      // Cleared too, as the transitions would otherwise name states that are gone
                      // and add a second reason for refusal.
                      c.transitions.clear();
                  }},
        FaultCase{"UnknownTarget", [](AnimatorController& c) { c.transitions[0].to = "Run"; }},
        FaultCase{"UnknownSource", [](AnimatorController& c) { c.transitions[0].from = "Run"; }},
        FaultCase{"UnknownParameter", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Run"; }},
        FaultCase{"UnknownDefaultState", [](AnimatorController& c) { c.defaultState = "Run"; }},
        FaultCase{"DuplicateState", [](AnimatorController& c) { c.states[1].name = "Idle"; }},
        FaultCase{"ReservedStateName",
                  [](AnimatorController& c) { c.states[0].name = std::string(AnimatorController::kAnyState); }},
        FaultCase{"DuplicateParameter", [](AnimatorController& c) { c.parameters[1].name = "Walking"; }},
        FaultCase{"ZeroLength", [](AnimatorController& c) { c.states[1].clip.length = 0.0f; }},
        FaultCase{"EventPastTheEnd", [](AnimatorController& c) { c.states[1].clip.events[0].time = 0.75f; }},
        FaultCase{"NegativeExitTime", [](AnimatorController& c) { c.transitions[0].exitTime = -1.0f; }},
        FaultCase{"EventsOutOfOrder",
                  [](AnimatorController& c) {
                      // Appended directly to the finished state, so the sorting done by AddState
                      // does not put 0.1 s before 0.25 s.
                      c.states[1].clip.events.push_back({0.1f, "Late"});
                  }}),
    [](const ::testing::TestParamInfo<FaultCase>& tested) { return std::string(tested.param.label); });

// ---- callbacks that pull the rug ----

struct RugCase {
    const char* label;
    std::function<void(Animator&)> react;
    std::string firstFrame;  // four loops of the clip in one step
    // Counts log entries, not animation events: one event heard by two listeners makes two.
    size_t secondFrameEvents;
};

void PrintTo(const RugCase& c, std::ostream* os) { *os << c.label; }

class AnimatorEventCallback : public AnimatorTest, public ::testing::WithParamInterface<RugCase> {};

TEST_P(AnimatorEventCallback, StopsSafelyWhenTheCallbackChangesTheAnimator) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Hurt");
    controller->AddState("Attack", Clip(0.25f, true, {{0.125f, "Hit"}}));
    Animator* animator = AddAnimator(controller);
    // One frame plays 1 s of a 0.25 s clip, so four events are due within a single step and a
    // callback can strike while three are outstanding.
    animator->speed = 8.0f;
    EventListener* reacting = AddListener(hero, "a:");
    // Stands behind the reacting listener to show whether the event under way still reaches the
    // others.
    AddListener(hero, "b:");
    const Ref<Animator> ref(animator);
    // The reaction outlives this statement, so it holds its own copy of the function and a
    // reference it can test, in case the animator is gone when it runs.
    reacting->reaction = [ref, react = GetParam().react](std::string_view) {
        if (ref) react(*ref);
    };
    Frames(1);
    EXPECT_EQ(Joined(log), GetParam().firstFrame);
    log.clear();
    Frames(1);
    EXPECT_EQ(log.size(), GetParam().secondFrameEvents);
}

// Switching off, destroying or replacing the controller stops delivery at once: the second
// listener misses even the current event, and the other three loops send nothing. Setting a
// parameter interrupts nothing, so each frame logs four events for two listeners, eight entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEventCallback,
    ::testing::Values(
        RugCase{"DisablesTheAnimator", [](Animator& a) { a.SetEnabled(false); }, "a:Hit", 0},
        RugCase{"DeactivatesTheObject", [](Animator& a) { a.gameObject().SetActive(false); }, "a:Hit", 0},
        RugCase{"DestroysTheObject", [](Animator& a) { a.gameObject().scene().Destroy(&a.gameObject()); }, "a:Hit", 0},
        RugCase{"DestroysTheAnimator", [](Animator& a) { a.gameObject().scene().Destroy(&a); }, "a:Hit", 0},
        RugCase{"ReplacesTheController", [](Animator& a) { a.SetController(SingleState(Clip(1.0f, true, {}))); },
                "a:Hit", 0},
        RugCase{"SetsAParameter", [](Animator& a) { a.SetBool("Hurt", true); }, Repeated("a:Hit b:Hit", 4), 8}),
    [](const ::testing::TestParamInfo<RugCase>& tested) { return std::string(tested.param.label); });

}  // namespace
