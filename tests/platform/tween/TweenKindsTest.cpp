// What each kind of tween drives: halfway there on a linear ease, and exactly at the end.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/tween/support/TweenFixture.h"
#include "platform/ui/Image.h"
#include "support/Printers.h"

namespace {

// Runs tweens on real objects and checks the driven value partway and at the end. Tables feed the
// parameterised tests, which place a target, start a tween on it, step the engine by hand and read
// the value back. Where a midpoint is checked, the ease is set to linear before the first frame,
// so that half the time means half the way. Jumps are stepped in finer frames because their hops
// are counted along the path. Rotations are compared by the absolute dot product, since q and -q
// are the same rotation.
bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A 1 s linear tween; `read` gives the driven value as a vec3 (a float in x).
struct Driven {
    // Kept so that the test can set the ease after the start and ask at the end whether the tween
    // is over.
    TweenHandle tween;
    // Called long after `start` has returned, so it may capture the object itself or shared state,
    // but no locals of `start` by reference.
    std::function<glm::vec3()> read;
};

struct KindCase {
    const char* name;
    // Sets up `object` (under a parent at (100, 0, 0) turned 90 degrees about y) and starts the tween.
    std::function<Driven(GameObject& object)> start;
    glm::vec3 halfway;
    glm::vec3 end;
    // Exact, except where a world pose goes through the turned parent's inverse and back.
    float endTolerance = 0.0f;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// With a linear ease the halfway value is the midpoint of start and end on each axis: a move from
// (100, 0, 0) to (110, 2, -4) passes (105, 1, -2).
const KindCase kKinds[] = {
    {"MoveIsInWorldSpace",
     [](GameObject& o) {
         o.SetPosition({100, 0, 0});
         return Driven{Tween::Move(o, {110, 2, -4}, 1), [&o] { return o.position(); }};
     },
     {105, 1, -2},
     {110, 2, -4},
     1e-4f},
    {"LocalMoveIsUnderTheParent",
     [](GameObject& o) {
         // No start is set here. The expected midpoint, half of the end value, relies on a new
         // child sitting at its parent's origin.
         return Driven{Tween::LocalMove(o, {10, 2, -4}, 1), [&o] { return o.localPosition(); }};
     },
     {5, 1, -2},
     {10, 2, -4}},
    {"MoveYIsInWorldSpace",
     [](GameObject& o) {
         o.SetPosition({100, 3, 0});
         return Driven{Tween::MoveY(o, 5, 1), [&o] { return o.position(); }};
     },
     {100, 4, 0},
     {100, 5, 0},
     1e-4f},
    {"LocalMoveZ",
     [](GameObject& o) {
         // The tween takes z from 3 to -1 through 1, while x and y must keep their 1 and 2.
         o.SetLocalPosition({1, 2, 3});
         return Driven{Tween::LocalMoveZ(o, -1, 1), [&o] { return o.localPosition(); }};
     },
     {1, 2, 1},
     {1, 2, -1}},
    {"ScaleUniform",
     [](GameObject& o) {
         return Driven{Tween::Scale(o, 2.0f, 1), [&o] { return o.localScale(); }};
     },
     {1.5f, 1.5f, 1.5f},
     {2, 2, 2}},
    {"ScaleEachAxis",
     [](GameObject& o) {
         o.SetLocalScale({2, 2, 2});
         // Each axis has its own course from 2: down to 0 through 1, down to 1 through 1.5, and up
         // to 4 through 3.
         return Driven{Tween::Scale(o, glm::vec3(0, 1, 4), 1), [&o] { return o.localScale(); }};
     },
     {1, 1.5f, 3},
     {0, 1, 4}},
    {"Fill",
     [](GameObject& o) {
         auto* image = o.AddComponent<Image>();
         image->SetFillAmount(0.2f);
         return Driven{Tween::Fill(*image, 0.6f, 1), [image] { return glm::vec3(image->fillAmount(), 0, 0); }};
     },
     {0.4f, 0, 0},
     {0.6f, 0, 0}},
    {"ToAnyFloat",
     [](GameObject& o) {
         // The getter, the setter and the reader outlive this lambda, so they share ownership of
         // the value instead of pointing at a local.
         auto value = std::make_shared<float>(-1.0f);
         return Driven{Tween::To(
                           o, [value] { return *value; }, [value](float v) { *value = v; }, 3.0f, 1),
                       [value] { return glm::vec3(*value, 0, 0); }};
     },
     {1, 0, 0},
     {3, 0, 0}},
};

class TweenKind : public TweenFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKind, HalfwayAtHalfTimeAndExactAtTheEnd) {
    const KindCase& c = GetParam();
    GameObject* parent = Object("Parent");
    parent->SetPosition({100, 0, 0});
    // The offset and the quarter turn make world and local coordinates differ, so a tween that
    // worked in the wrong space would miss its figures.
    parent->SetRotation(Yaw(90));
    GameObject* object = Object("Target", parent);
    Driven driven = c.start(*object);
    // The default ease is OutQuad, which would already be at 0.75 of the way at half time.
    driven.tween.SetEase(Ease::Linear);
    Frames(2, 0.25);
    const glm::vec3 halfway = driven.read();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(halfway[axis], c.halfway[axis], 1e-3f) << "axis " << axis;
    Frames(2, 0.25);
    const glm::vec3 end = driven.read();
    // Most cases have a tolerance of 0, which makes this an exact comparison: the end value must
    // be written as given, not reached by interpolation.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(end[axis], c.end[axis], c.endTolerance) << "axis " << axis;
    EXPECT_FALSE(driven.tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKind, ::testing::ValuesIn(kKinds), CaseName());

class TweenMotion : public TweenFixture {};

TEST_F(TweenMotion, OneAxisLeavesTheOthersFree) {
    GameObject* object = Object();
    Tween::MoveY(*object, 4.0f, 1.0f);
    // The delay leaves this tween 0.5 s of its 1 s by the end of the test. OutQuad gives 0.75
    // there, and 0.75 of -6 is -4.5.
    Tween::MoveX(*object, -6.0f, 1.0f).SetDelay(0.5f);
    engine.Frame(0.25);
    // A tween that remembered the whole position from its start would put z back to 0 on the next
    // frame.
    object->SetPosition({object->position().x, object->position().y, 9.0f});
    Frames(3, 0.25);
    EXPECT_EQ(object->position().y, 4.0f);
    EXPECT_EQ(object->position().z, 9.0f) << "moved by hand while x and y were tweened";
    EXPECT_NEAR(object->position().x, -4.5f, 1e-4f) << "x started late: 1/2 of its time, OutQuad";
}

struct JumpCase {
    const char* name;
    int jumpCount;
    bool body;      // a Rigidbody jump rather than an object jump
    bool snapping;  // whole units only (Rigidbody jumps)
    int arcs;       // hops seen
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

// A jump count of 0 is expected to behave like 1, with one arc and the same landing.
const JumpCase kJumps[] = {
    {"OneHop", 1, false, false, 1},     {"ThreeHops", 3, false, false, 3},  {"NoHopsMeansOne", 0, false, false, 1},
    {"BodyTwoHops", 2, true, false, 2}, {"BodySnapping", 2, true, true, 2},
};

class TweenJump : public TweenFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TweenJump, HopsAtItsHeightAndLandsExactly) {
    const JumpCase& c = GetParam();
    constexpr float kHeight = 2.0f;
    // Start and end share a height, so y above the start is the arc alone. The end is off the
    // whole units on purpose: a snapping jump must still land on it exactly.
    const glm::vec3 start{1.0f, 0.5f, -2.0f};
    const glm::vec3 end{10.3f, 0.5f, 4.7f};
    GameObject* object = Object();
    object->SetPosition(start);
    TweenHandle tween;
    if (c.body) {
        auto* body = object->AddComponent<Rigidbody>();
        tween = Tween::RigidbodyJump(*body, end, kHeight, c.jumpCount, 1.2f, c.snapping);
    } else {
        tween = Tween::Jump(*object, end, kHeight, c.jumpCount, 1.2f);
    }

    float highest = 0.0f;
    int arcs = 0;
    bool airborne = false;
    float lastX = start.x;
    while (tween.IsActive()) {
        engine.Frame(0.02);
        const glm::vec3 p = object->position();
        // The last frame writes the exact end point, which is not rounded, so it must not reach
        // the snapping check below.
        if (!tween.IsActive()) break;
        const float height = p.y - start.y;
        highest = std::max(highest, height);
        // A hop counts when the object rises past half the height, here 1. It has to come back
        // down to that level before another can count, so `airborne` is updated after this test.
        if (!airborne && height > kHeight / 2) ++arcs;
        airborne = height > kHeight / 2;
        // Equality is allowed because snapping can leave x on the same whole number for several
        // frames.
        EXPECT_GE(p.x, lastX) << "the ground track only goes forward";
        lastX = p.x;
        if (c.snapping) {
            for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(p[axis], std::round(p[axis])) << "axis " << axis;
        }
    }
    EXPECT_EQ(object->position(), end);
    EXPECT_EQ(arcs, c.arcs);
    // Snapping rounds y itself: the peak at 0.5 + 2 = 2.5 becomes 2 or 3, a height of 1.5 or 2.5,
    // hence the tolerance of 0.5.
    EXPECT_NEAR(highest, kHeight, c.snapping ? 0.5f : 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Jumps, TweenJump, ::testing::ValuesIn(kJumps), CaseName());

struct TurnCase {
    const char* name;
    glm::vec3 startEuler;
    glm::vec3 endEuler;
    float halfwayYaw;  // degrees; every case turns about y only
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

// The difference is reduced to the nearest equivalent turn before it is halved. From 350 to 10 is
// +20, so halfway is 360, or 0; from 0 to 270 is -90, so halfway is -45; from 30 to 750 is two
// full turns, or nothing, so it stays at 30.
const TurnCase kTurns[] = {
    {"Plain", {0, 0, 0}, {0, 90, 0}, 45},
    {"AcrossZero", {0, 350, 0}, {0, 10, 0}, 0},
    {"TheShortWayBack", {0, 0, 0}, {0, 270, 0}, -45},
    {"BeyondAFullTurn", {0, 30, 0}, {0, 750, 0}, 30},
};

class TweenTurn : public TweenFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurn, RotateTakesTheShortWayPerAxis) {
    const TurnCase& c = GetParam();
    GameObject* object = Object();
    object->SetEulerAngles(c.startEuler);
    Tween::Rotate(*object, c.endEuler, 1.0f).SetEase(Ease::Linear);
    Frames(2, 0.25);
    EXPECT_TRUE(SameRotation(object->rotation(), Yaw(c.halfwayYaw))) << "yaw read " << object->eulerAngles().y;
    Frames(2, 0.25);
    // The angles must read back as they were given, 750 included, and not wrapped or recomputed
    // from the quaternion.
    EXPECT_EQ(object->eulerAngles(), c.endEuler);
}

TEST_P(TweenTurn, LocalRotateTurnsUnderTheParent) {
    const TurnCase& c = GetParam();
    GameObject* parent = Object("Parent");
    // The tilt about z makes the child's local and world rotations differ, so the yaw matches only
    // if the tween works on the local one.
    parent->SetEulerAngles({0, 0, 40});
    GameObject* object = Object("Child", parent);
    object->SetLocalEulerAngles(c.startEuler);
    Tween::LocalRotate(*object, c.endEuler, 1.0f).SetEase(Ease::Linear);
    Frames(2, 0.25);
    EXPECT_TRUE(SameRotation(object->localRotation(), Yaw(c.halfwayYaw)));
    Frames(2, 0.25);
    EXPECT_EQ(object->localEulerAngles(), c.endEuler);
}

INSTANTIATE_TEST_SUITE_P(Turns, TweenTurn, ::testing::ValuesIn(kTurns), CaseName());

TEST_F(TweenMotion, RotateQuatSlerpsTheShortestArc) {
    GameObject* object = Object();
    object->SetRotation(Yaw(-100));
    // From -100 to 120 is 220 degrees one way and 140 the other. Half of the shorter way leads to
    // -170.
    Tween::RotateQuat(*object, Yaw(120), 1.0f).SetEase(Ease::Linear);
    Frames(2, 0.25);
    EXPECT_TRUE(SameRotation(object->rotation(), Yaw(-170))) << "140 degrees through the back";
    Frames(2, 0.25);
    EXPECT_TRUE(SameRotation(object->rotation(), Yaw(120)));
}

TEST_F(TweenMotion, LookAtAimsFromWhereItStarts) {
    GameObject* object = Object();
    object->SetPosition({1, 0, 1});
    Tween::LookAt(*object, {11, 0, 1}, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    engine.Frame(0.25);
    EXPECT_TRUE(SameRotation(object->rotation(), Yaw(0))) << "still waiting";
    Frames(2, 0.25);
    EXPECT_TRUE(SameRotation(object->rotation(), Yaw(45)));
    // From here the target would lie in direction (10, 0, 21). The +x checked below is the aim
    // from (1, 0, 1).
    object->SetPosition({1, 0, -20});  // moving now changes nothing: the aim was taken at the start
    Frames(2, 0.25);
    EXPECT_NEAR(object->forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(object->forward().z, 0.0f, 1e-5f);
}

TEST_F(TweenMotion, LookAtCompletedBeforeItStartsStillAims) {
    GameObject* object = Object();
    object->SetPosition({1, 0, 1});
    TweenHandle tween = Tween::LookAt(*object, {1, 0, -9}, 1.0f).SetDelay(1.0f);
    engine.Frame(0.25);
    // The delay is still running, so no aim has been taken yet. Completing has to work it out now,
    // from (1, 0, 1) towards -z, which is a yaw of 180.
    tween.Kill(true);
    EXPECT_TRUE(SameRotation(object->rotation(), Yaw(180)));
}

}  // namespace
