// When tweens start, finish, get killed and die with their targets; completion actions that
// start and kill tweens; time scale.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/support/TweenFixture.h"
#include "platform/ui/Image.h"
#include "support/Printers.h"

namespace {

// A tween of x from 0 to 10 over 1 s, linear, counting its completions.
class TweenLifetime : public TweenFixture {
public:
    GameObject* object = Object();
    // Shared by the tweens that a test starts through MoveToTen, so with two of them the count is
    // their sum.
    int completions = 0;

    TweenHandle MoveToTen(GameObject& target) {
        // Linear from 0, so x is ten times the elapsed seconds, and the tests can state positions
        // directly.
        return Tween::MoveX(target, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    }
    float x() const { return object->position().x; }
};

TEST_F(TweenLifetime, CompletesOnceAtTheEnd) {
    TweenHandle tween = MoveToTen(*object);
    // Three frames make 0.75 s, so the tween is still short of its end; the fourth brings it to
    // exactly 1 s.
    Frames(3, 0.25);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    engine.Frame(0.25);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(5, 0.25);
    tween.Kill(true);
    EXPECT_EQ(completions, 1) << "a finished tween never completes again";
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenLifetime, FrameTimesThatSumInexactlyStillFinish) {
    TweenHandle tween = MoveToTen(*object);
    // Sixty additions of 1/60 need not give exactly 1 in floating point. The tween must still
    // finish on the 60th frame and not need another.
    Frames(60, 1.0 / 60.0);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLifetime, StartValueIsTakenWhenTheDelayIsOver) {
    MoveToTen(*object).SetDelay(0.5f);
    engine.Frame(0.25);
    EXPECT_EQ(x(), 0.0f);
    object->SetPosition({4.0f, 0.0f, 0.0f});  // moved by something else while the tween waits
    // This frame uses up the delay exactly, so the start value 4 is taken and nothing is left to
    // move by. From there the way is 6 units: 4 + 0.25 * 6 = 5.5 one frame later, and 8.5 after
    // two more.
    engine.Frame(0.25);
    EXPECT_EQ(x(), 4.0f) << "starts here, at progress 0";
    engine.Frame(0.25);
    EXPECT_NEAR(x(), 5.5f, 1e-4f);
    Frames(2, 0.25);
    EXPECT_NEAR(x(), 8.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
    engine.Frame(0.25);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, LeftoverOfTheDelayCountsTowardsTheTween) {
    MoveToTen(*object).SetDelay(0.1f);
    // One frame covers the 0.1 s of delay and 0.2 s of the tween, which puts x at 2. Dropping the
    // remainder would leave it at 0.
    engine.Frame(0.3);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

struct ZeroDurationCase {
    const char* name;
    float duration;
    // The length of the single frame that is run. With 0.0 no time passes at all, and a tween
    // without a duration must still complete.
    double frame;
};

void PrintTo(const ZeroDurationCase& c, std::ostream* os) { *os << c.name; }

class TweenZeroDuration : public TweenLifetime, public ::testing::WithParamInterface<ZeroDurationCase> {};

TEST_P(TweenZeroDuration, CompletesOnTheFirstAdvance) {
    // A duration of zero or less cannot be divided by to get a progress, so it has to count as
    // already finished, with the end value written and the completion called once.
    Tween::Move(*object, {1.0f, 2.0f, 3.0f}, GetParam().duration).OnComplete([this] { ++completions; });
    engine.Frame(GetParam().frame);
    EXPECT_EQ(object->position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Durations, TweenZeroDuration,
                         ::testing::Values(ZeroDurationCase{"Zero", 0.0f, 0.02},
                                           ZeroDurationCase{"Negative", -1.0f, 0.02},
                                           ZeroDurationCase{"ZeroOnAnEmptyFrame", 0.0f, 0.0}),
                         CaseName());

enum class KillBy { Handle, Target, All };

struct KillCase {
    const char* name;
    KillBy by;
    // Has no effect with KillBy::All, since KillAll takes no such argument.
    bool complete;
    bool beforeStart;  // killed while its delay runs, before it took a start value
    float x;           // where the object is left
    int completions;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// Midway is 0.5 s into the linear second, so x is 5. A plain kill leaves it there and counts
// nothing, while a completing kill jumps to 10 and counts one, even if the delay was still
// running.
const KillCase kKills[] = {
    {"HandleMidway", KillBy::Handle, false, false, 5.0f, 0},
    {"HandleMidwayCompleting", KillBy::Handle, true, false, 10.0f, 1},
    {"HandleBeforeStart", KillBy::Handle, false, true, -3.0f, 0},
    {"HandleBeforeStartCompleting", KillBy::Handle, true, true, 10.0f, 1},
    {"TargetMidway", KillBy::Target, false, false, 5.0f, 0},
    {"TargetMidwayCompleting", KillBy::Target, true, false, 10.0f, 1},
    {"AllMidway", KillBy::All, false, false, 5.0f, 0},
};

class TweenKill : public TweenLifetime, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKill, LeavesTheValueOrCompletes) {
    const KillCase& c = GetParam();
    TweenHandle tween;
    if (c.beforeStart) {
        // A place other than 0 shows whether killing the waiting tween left the object alone.
        object->SetPosition({-3.0f, 0.0f, 0.0f});
        tween = MoveToTen(*object).SetDelay(1.0f);
        Frames(2, 0.25);
        // An ASSERT, because the rest of the test means nothing if the kill does not come at the
        // intended moment.
        ASSERT_EQ(x(), -3.0f);
    } else {
        tween = MoveToTen(*object);
        Frames(2, 0.25);
        ASSERT_EQ(x(), 5.0f);
    }
    switch (c.by) {
        case KillBy::Handle:
            tween.Kill(c.complete);
            break;
        case KillBy::Target:
            Tween::Kill(*object, c.complete);
            break;
        case KillBy::All:
            Tween::KillAll();
            break;
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(x(), c.x);
    EXPECT_EQ(completions, c.completions);
    // Two seconds are enough for the longest case, 1 s of delay and 1 s of tween, so a tween that
    // had survived the kill would show itself here.
    Frames(8, 0.25);
    tween.Kill(true);
    EXPECT_EQ(x(), c.x) << "nothing moves it afterwards";
    EXPECT_EQ(completions, c.completions) << "a dead tween completes no more";
}

INSTANTIATE_TEST_SUITE_P(Kills, TweenKill, ::testing::ValuesIn(kKills), CaseName());

TEST_F(TweenLifetime, KillByTargetSparesOtherTargets) {
    GameObject* other = Object("Other");
    MoveToTen(*object);
    TweenHandle spared = MoveToTen(*other);
    Frames(2, 0.25);
    // Completes just the first tween, so the shared count goes to 1 now and to 2 when the spared
    // one finishes by itself.
    Tween::Kill(*object, true);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(spared.IsActive());
    Frames(2, 0.25);
    EXPECT_EQ(other->position().x, 10.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenLifetime, NoneAndUnknownHandlesAreIgnored) {
    // One handle is empty, the other holds a number that this test was never given. Setters on
    // either must still return a handle, or the chain below would break.
    for (TweenHandle handle : {TweenHandle{}, TweenHandle{987654}}) {
        EXPECT_FALSE(handle.SetEase(Ease::Linear)
                         .SetDelay(1.0f)
                         .SetUpdate(true)
                         .OnComplete([this] { ++completions; })
                         .IsActive());
        handle.Kill(true);
        handle.Kill();
    }
    engine.Frame(0.25);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, TimeScaleZeroFreezesOnlyScaledTweens) {
    GameObject* realtime = Object("Realtime");
    TweenHandle scaled = MoveToTen(*object);
    // SetUpdate(true) puts this tween on real time, so it goes on while the time scale is 0.
    TweenHandle unscaled = MoveToTen(*realtime).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(2, 0.25);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_NEAR(realtime->position().x, 5.0f, 1e-4f);
    Frames(2, 0.25);
    EXPECT_EQ(realtime->position().x, 10.0f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scaled.IsActive());

    Time::SetTimeScale(0.5f);
    // Half a second at half speed is 0.25 s of game time, so x is 2.5. The second spent at time
    // scale 0 must not be caught up.
    engine.Frame(0.5);
    EXPECT_NEAR(x(), 2.5f, 1e-4f) << "half speed from where it stood";
}

// What a tween drives and what gets destroyed under it, for the destroy cases.
struct Doomed {
    // A copy of the handle, used to see that the tween is dead and to try to complete it
    // afterwards.
    TweenHandle tween;
    ::Object* target;                 // what the tween drives
    std::function<void(float)> poke;  // changes the driven value by hand
    std::function<float()> read;      // reads it back
    std::function<void()> destroy;    // destroys (or asks to destroy) the target
};

struct DestroyCase {
    const char* name;
    // Starts a 1 s tween that counts completions into `completions`, and says how to kill it.
    std::function<Doomed(TweenFixture&, int& completions)> start;
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

// The cases differ in how the target dies: destroyed itself, along with its parent, as a single
// component, or as a component whose object is destroyed.
const DestroyCase kDestroys[] = {
    {"Object",
     [](TweenFixture& f, int& completions) {
         GameObject* object = f.Object();
         TweenHandle tween = Tween::MoveX(*object, 10.0f, 1.0f).OnComplete([&completions] { ++completions; });
         return Doomed{tween, object,
                       [object](float x) {
                           object->SetPosition({x, 0, 0});
                       },
                       [object] { return object->position().x; }, [object] { Destroy(object); }};
     }},
    {"ParentOfTheObject",
     [](TweenFixture& f, int& completions) {
         GameObject* parent = f.Object("Parent");
         GameObject* child = f.Object("Child", parent);
         TweenHandle tween = Tween::LocalMoveX(*child, 10.0f, 1.0f).OnComplete([&completions] { ++completions; });
         return Doomed{tween, child,
                       [child](float x) {
                           child->SetLocalPosition({x, 0, 0});
                       },
                       [child] { return child->localPosition().x; }, [parent] { Destroy(parent); }};
     }},
    {"ImageComponent",
     [](TweenFixture& f, int& completions) {
         Image* image = f.Object()->AddComponent<Image>();
         // Fixes the start at 0, so that the tween has a distance to cover and the value read
         // midway can be told from the start.
         image->SetFillAmount(0.0f);
         TweenHandle tween = Tween::Fill(*image, 1.0f, 1.0f).OnComplete([&completions] { ++completions; });
         return Doomed{tween, image, [image](float v) { image->SetFillAmount(v); },
                       [image] { return image->fillAmount(); }, [image] { Destroy(image); }};
     }},
    {"RigidbodyObject",
     [](TweenFixture& f, int& completions) {
         GameObject* object = f.Object();
         auto* body = object->AddComponent<Rigidbody>();
         TweenHandle tween = Tween::RigidbodyJump(*body, {10.0f, 0.0f, 0.0f}, 1.0f, 1, 1.0f).OnComplete([&completions] {
             ++completions;
         });
         return Doomed{tween, body,
                       [body](float x) {
                           body->SetPosition({x, 0, 0});
                       },
                       [body] { return body->position().x; }, [object] { Destroy(object); }};
     }},
};

// Runs one action in its next Update and another in its next LateUpdate.
class Probe final : public Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void Update() override {
        // The slot is emptied before the action is called, so the action runs once and may itself
        // set a new one for the next frame.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
};

class TweenDestroy : public TweenFixture, public ::testing::WithParamInterface<DestroyCase> {};

// Asked for in the middle of the tween, destruction stops it at once: the target's last moments
// in that frame see no more writes, and the completion never comes, not even on request.
TEST_P(TweenDestroy, StopsTheTweenWithoutCompleting) {
    int completions = 0;
    Doomed doomed = GetParam().start(*this, completions);
    // The request has to come from inside a frame. Made between frames, it would not show whether
    // the tween still writes later in the frame of the request.
    auto* probe = Object("Probe")->AddComponent<Probe>();
    Frames(2, 0.25);
    // Makes sure the tween is well under way, so that the 0.25 poked in below differs from what it
    // would write next.
    ASSERT_GT(doomed.read(), 0.5f);
    float seen = -1.0f;
    probe->onUpdate = [&] {
        doomed.poke(0.25f);
        doomed.destroy();
        // The handle goes dead at the request itself, before the target is really gone.
        EXPECT_FALSE(doomed.tween.IsActive());
        // Asking for completion by handle or by target must not bring the completion back.
        doomed.tween.Kill(true);
        Tween::Kill(*doomed.target, true);
    };
    // Objects are destroyed after LateUpdate, so the target can still be read here. Any write
    // since the poke would have replaced 0.25.
    probe->onLateUpdate = [&] { seen = doomed.read(); };
    engine.Frame(0.25);
    EXPECT_EQ(seen, 0.25f) << "written after the destroy request";
    Frames(4, 0.25);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// Asked in the frame the tween would have finished in, destruction still wins.
TEST_P(TweenDestroy, InTheLastFrameNeverCompletes) {
    int completions = 0;
    Doomed doomed = GetParam().start(*this, completions);
    // At 0.75 s, the next quarter second would finish the tween and call its completion.
    Frames(3, 0.25);
    doomed.destroy();
    engine.Frame(0.25);
    EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, TweenDestroy, ::testing::ValuesIn(kDestroys), CaseName());

TEST_F(TweenLifetime, PlainTargetThatDiesTakesItsTweenAlong) {
    // The optional lets the test end the object's life at a chosen moment by running its
    // destructor, with no Destroy and no flush involved. The :: is needed because the fixture's
    // Object() hides the class name.
    std::optional<::Object> owner(std::in_place);
    float value = 0.0f;
    int writes = 0;
    TweenHandle tween = Tween::To(
        *owner, [&value] { return value; }, [&](float v) { value = v, ++writes; }, 10.0f, 1.0f);
    tween.OnComplete([this] { ++completions; });
    engine.Frame(0.25);
    ASSERT_EQ(writes, 1);
    // The tween has to learn of the death from the target itself. If it did not, the setter would
    // go on being called and `writes` would pass 1.
    owner.reset();
    EXPECT_FALSE(tween.IsActive());
    Frames(4, 0.25);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, TweenStartedByACompletionWaitsForTheNextFrame) {
    TweenHandle second;
    // The completion runs while the tweens are being advanced. The new one must not join that
    // pass, or x would already be past 10 at the end of the fourth frame.
    MoveToTen(*object).OnComplete([&] { second = Tween::MoveX(*object, 20.0f, 0.5f).SetEase(Ease::Linear); });
    Frames(4, 0.25);
    EXPECT_EQ(x(), 10.0f) << "the new tween has not moved it yet";
    EXPECT_TRUE(second.IsActive());
    engine.Frame(0.25);
    EXPECT_NEAR(x(), 15.0f, 1e-4f);
    engine.Frame(0.25);
    EXPECT_EQ(x(), 20.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenLifetime, CompletionMayKillOtherTweensAndItself) {
    GameObject* other = Object("Other");
    TweenHandle first = Tween::MoveX(*object, 10.0f, 0.5f);
    TweenHandle victim = MoveToTen(*other);  // advances after `first` in the same frame
    // Runs on the second frame, when `first` reaches its 0.5 s. The handles are captured by
    // reference and outlive the tweens.
    first.OnComplete([&] {
        first.Kill(true);  // already finished: ignored
        victim.Kill();
        // `first` was the object's only tween and is already finished, so nothing is left to
        // complete. Completing it again would call this action from within itself.
        Tween::Kill(*object, true);
        ++completions;
    });
    engine.Frame(0.25);
    // Taken after one frame, at 2.5. If the victim still had its turn in the next frame, it would
    // move on to 5.
    const float victimX = other->position().x;
    engine.Frame(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(other->position().x, victimX) << "killed before its turn in that frame";
    Frames(4, 0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

}  // namespace
