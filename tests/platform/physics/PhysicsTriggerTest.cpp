/*
 * Pins down when trigger callbacks fire, in which order and on which objects. The tests place a
 * pad, wall or bullet where a body rests or will pass, attach recorders, step the engine and read
 * the shared log for counts, order, frames and the name of the other side. Between steps they
 * switch, destroy, move or reload the things that touch. Recorders are attached before the first
 * step, because a touch already under way would leave its enter out of the log.
 */
#include <spdlog/fmt/fmt.h>
#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsScene.h"
#include "support/Printers.h"

namespace {

using PhysicsTriggers = PhysicsScene;

// A hero ball rolls at 5 units/s (0.1 a step) through a static pad built at scene load.
TEST_F(PhysicsTriggers, FirstTouchThenEveryStepThenEnd) {
    // The builder runs on load, so pad and hero exist, with their recorders, before the first step
    // of the scene. The pad is made first, which the order check at the end relies on.
    engine.scenes().Register("Pad", [this](Scene& scene) {
        GameObject* pad = scene.CreateObject("Pad");
        AddBox(pad, {2, 1, 2}, true);
        pad->AddComponent<TouchRecorder>(&log);
        GameObject* hero = scene.CreateObject("Hero");
        hero->SetPosition({-3, 0, 0});
        AddSphere(hero, 0.5f);
        hero->AddComponent<Rigidbody>()->SetVelocity({5, 0, 0});
        hero->AddComponent<TouchRecorder>(&log);
    });
    ASSERT_TRUE(engine.scenes().LoadNow("Pad"));
    // Seventy steps carry the ball from x = -3 to about 4. It overlaps the pad only while its
    // center is between -1.5 and 1.5, so both the start and the end of the touch fall inside the
    // run.
    Run(70);

    for (const char* side : {"Pad", "Hero"}) {
        SCOPED_TRACE(side);
        const std::vector<TouchRecord> records = LogOf(side);
        // front() and back() need a record to read, and three leave room for at least one stay
        // between enter and exit.
        ASSERT_GE(records.size(), 3u);
        EXPECT_EQ(records.front().touch, TriggerTouch::Enter);
        EXPECT_EQ(records.back().touch, TriggerTouch::Exit);
        for (size_t i = 1; i + 1 < records.size(); ++i) EXPECT_EQ(records[i].touch, TriggerTouch::Stay) << records[i];
        // One record per physics step, without gaps.
        for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].frame, records[i - 1].frame + 1);
        // 2 units of pad plus a ball's width at 0.1 a step, give or take a step of contact margin.
        EXPECT_NEAR(static_cast<double>(records.size()), 30.0, 2.0);
    }
    EXPECT_EQ(LogOf("Pad").front().other, "Hero");
    EXPECT_EQ(LogOf("Hero").front().other, "Pad");
    // The pad's collider was made first, so within a step its side always hears first.
    for (size_t i = 0; i < log.size(); i += 2) {
        EXPECT_EQ(log[i].receiver, "Pad");
        EXPECT_EQ(log[i + 1].receiver, "Hero");
        EXPECT_EQ(log[i].frame, log[i + 1].frame);
    }
}

// A bullet-like trigger jumps onto a body that has rested alone for a while, and away again next
// step: the touch is seen in the one step it lasts.
TEST_F(PhysicsTriggers, TriggerLandingOnALoneRestingBodyTouchesItAtOnce) {
    Ball("Resting", {0, 0, 0});
    GameObject* shot = Spawn("Shot", {-10, 0, 0});
    AddSphere(shot, 0.2f, true);
    Record(shot);
    Run(30);
    shot->SetPosition({0, 0, 0});
    Run(1);
    shot->SetPosition({10, 0, 0});
    // The first of these steps ends the touch; the second shows that nothing more follows.
    Run(2);
    // The first step is frame 1, so after 30 quiet steps the landing falls in frame 31 and the
    // departure in frame 32. A touch of a single step gets no stay in between.
    const std::vector<TouchRecord> expected = {{"Shot", TriggerTouch::Enter, "Resting", 31},
                                               {"Shot", TriggerTouch::Exit, "Resting", 32}};
    EXPECT_EQ(LogOf("Shot"), expected);
}

TEST_F(PhysicsTriggers, EventsComeInCreationOrderWhateverTheOrderOfRegistration) {
    Rigidbody* probe = Ball("Probe", {0, 0, 0});
    Record(&probe->gameObject());
    std::vector<Collider*> pads;
    for (int i = 0; i < 5; ++i) pads.push_back(AddBox(Spawn(fmt::format("T{}", i), {0, 0, 0}), {3, 1, 3}, true));
    // Creation order is T0 to T4, but the pads are switched back on as 2, 4, 0, 3, 1. All of it
    // happens before the first step, so the probe meets the five pads in one step and only the
    // order of dispatch is tested.
    for (Collider* pad : pads) pad->SetEnabled(false);
    for (int i : {2, 4, 0, 3, 1}) pads[static_cast<size_t>(i)]->SetEnabled(true);
    Run(1);

    std::vector<std::string> order;
    for (const TouchRecord& record : log) order.push_back(record.other);
    EXPECT_EQ(order, (std::vector<std::string>{"T0", "T1", "T2", "T3", "T4"}));
}

// The box reaches x = 1 and the sphere starts at x = -0.5, so they do overlap, and both are
// triggers. The log stays empty because neither object has a Rigidbody.
TEST_F(PhysicsTriggers, TwoStaticCollidersNeverTouch) {
    GameObject* a = Spawn("A", {0, 0, 0});
    AddBox(a, {2, 1, 2}, true);
    Record(a);
    GameObject* b = Spawn("B", {0.5f, 0, 0});
    AddSphere(b, 1.0f, true);
    Record(b);
    Run(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTriggers, DisabledColliderTakesPartInNothing) {
    GameObject* pad = Spawn("Pad", {0, 0, 0});
    BoxCollider* padBox = AddBox(pad, {2, 1, 2}, true);
    Record(pad);
    padBox->SetEnabled(false);
    GameObject* wall = Spawn("Wall", {3, 0, 5});
    BoxCollider* wallBox = AddBox(wall, {1, 1, 4});
    wallBox->SetEnabled(false);
    Rigidbody* hero = Ball("Hero", {0, 0, 0});
    Record(&hero->gameObject());
    Rigidbody* runner = Ball("Runner", {0, 0, 5});
    runner->SetVelocity({4, 0, 0});
    // At 4 units a second the runner covers 4.8 units in these 1.2 seconds. A working wall, whose
    // near face is at x = 2.5, would hold a ball of radius 0.5 at about x = 2.
    Run(60);

    EXPECT_TRUE(log.empty());
    EXPECT_GT(runner->position().x, 4.0f) << "the disabled wall stops nothing";
    std::vector<Collider*> atPad = Physics::OverlapSphere({0, 0, 0}, 0.1f);
    // The hero's own collider is at this spot too, so the query is not empty; only the pad's box
    // must be absent.
    EXPECT_EQ(std::count(atPad.begin(), atPad.end(), padBox), 0);

    // The hero has not moved, so switching the box on is enough to start the touch in the next
    // step. That also shows the silence before came from the switch, not from a gap between them.
    padBox->SetEnabled(true);
    Run(1);
    EXPECT_EQ(Count("Pad", TriggerTouch::Enter), 1);
    EXPECT_EQ(Count("Hero", TriggerTouch::Enter), 1);
}

enum class Leave { DeactivateObject, DisableCollider, DestroyObject };

struct LeaveCase {
    const char* name;
    Leave how;
    bool heroLeaves;  // else the pad leaves
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter interface, since PhysicsScene already derives from ::testing::Test and
// TestWithParam would bring in a second copy of it.
class PhysicsTriggerLeave : public PhysicsScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsTriggerLeave, EndsTheTouchWithExactlyOneExit) {
    const LeaveCase c = GetParam();
    GameObject* pad = Spawn("Pad", {0, 0, 0});
    Collider* padBox = AddBox(pad, {2, 1, 2}, true);
    Record(pad);
    Rigidbody* hero = Ball("Hero", {0.2f, 0, 0});
    Record(&hero->gameObject());
    Run(3);
    // Without a touch under way, the exit counts below would say nothing about how it ends.
    ASSERT_EQ(Count("Pad", TriggerTouch::Enter), 1);

    GameObject* leaver = c.heroLeaves ? &hero->gameObject() : pad;
    // Copied now, because the leaver may be destroyed before the name is needed for the checks.
    const std::string leaverName = leaver->name();
    const std::string stayerName = c.heroLeaves ? "Pad" : "Hero";
    Collider* leaverCollider = c.heroLeaves ? leaver->GetComponent<Collider>() : padBox;
    switch (c.how) {
        case Leave::DeactivateObject:
            leaver->SetActive(false);
            break;
        case Leave::DisableCollider:
            leaverCollider->SetEnabled(false);
            break;
        case Leave::DestroyObject:
            Destroy(leaver);
            break;
    }
    // Taken after the change and before the next step, so the exit may arrive at once or in the
    // following frame, but no later.
    const uint64_t leftAt = Time::frameCount();
    Run(5);

    EXPECT_EQ(Count(stayerName, TriggerTouch::Exit), 1);
    const std::vector<TouchRecord> stayer = LogOf(stayerName);
    ASSERT_FALSE(stayer.empty());
    EXPECT_EQ(stayer.back().touch, TriggerTouch::Exit) << "nothing may follow the exit";
    EXPECT_EQ(stayer.back().other, leaverName);
    EXPECT_LE(stayer.back().frame, leftAt + 1);
    // Only a collider switched off leaves its own behaviours awake to hear the end.
    EXPECT_EQ(Count(leaverName, TriggerTouch::Exit), c.how == Leave::DisableCollider ? 1 : 0);
    // The world must drop its own entry for the touch as well; a leftover one could send a second
    // exit later.
    EXPECT_EQ(world().triggerTouchCount(), 0u);
}

// Three ways to leave, each tried from both sides, since the pad is a static trigger and the hero
// a solid moving body.
INSTANTIATE_TEST_SUITE_P(, PhysicsTriggerLeave,
                         ::testing::Values(LeaveCase{"HeroDeactivated", Leave::DeactivateObject, true},
                                           LeaveCase{"PadDeactivated", Leave::DeactivateObject, false},
                                           LeaveCase{"HeroColliderDisabled", Leave::DisableCollider, true},
                                           LeaveCase{"PadColliderDisabled", Leave::DisableCollider, false},
                                           LeaveCase{"HeroDestroyed", Leave::DestroyObject, true},
                                           LeaveCase{"PadDestroyed", Leave::DestroyObject, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTriggers, UnloadingASceneSendsNoExits) {
    engine.scenes().Register("Base", [this](Scene& scene) {
        GameObject* pad = scene.CreateObject("Pad");
        AddBox(pad, {2, 1, 2}, true);
        pad->AddComponent<TouchRecorder>(&log);
        GameObject* hero = scene.CreateObject("Hero");
        AddSphere(hero, 0.5f);
        hero->AddComponent<Rigidbody>();
        hero->AddComponent<TouchRecorder>(&log);
    });
    ASSERT_TRUE(engine.scenes().LoadNow("Base"));
    Run(3);
    // Leaves a touch's exit owed, then reloads before it can be sent.
    scene().FindByName("Hero")->GetComponent<Collider>()->SetEnabled(false);
    // Loading the scene by the same name replaces the old pad and hero, so the exit owed to the
    // old pad has nobody left to hear it.
    ASSERT_TRUE(engine.scenes().LoadNow("Base"));
    EXPECT_EQ(Count("Pad", TriggerTouch::Exit), 0);
    EXPECT_EQ(world().triggerTouchCount(), 0u);
    Run(2);
    // One enter comes from each load: the log belongs to the fixture and keeps its records when
    // the scene goes.
    EXPECT_EQ(Count("Pad", TriggerTouch::Enter), 2) << "the new scene's pad and hero touch afresh";
    EXPECT_EQ(Count("Pad", TriggerTouch::Exit), 0);
    // The new pad and hero have one body each; a higher count would mean bodies of the old scene
    // were left behind.
    EXPECT_EQ(world().bodyCount(), 2);
}

// A zombie that puts a bullet back in the pool the moment it is hit.
class PoolOnHit : public Behaviour {
protected:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

// Both zombies overlap the bullet from the first step, so both touches begin together. The
// callback for ZombieA switches the bullet off while the remaining events of that step are still
// waiting, and those must then be skipped.
TEST_F(PhysicsTriggers, ColliderSwitchedOffDuringDispatchSkipsItsLaterEvents) {
    for (const char* name : {"ZombieA", "ZombieB"}) {
        GameObject* zombie = Spawn(name, {0, 0, 0});
        AddBox(zombie, {1, 1, 1});
        Record(zombie);
        // Added after the recorder. Either way ZombieA's enter is logged, since the callback turns
        // off the bullet and not the zombie.
        zombie->AddComponent<PoolOnHit>();
    }
    Rigidbody* bullet = Ball("Bullet", {0, 0, 0}, 0.2f, true);
    bullet->SetKinematic(true);
    Record(&bullet->gameObject());
    Run(3);

    // ZombieA is earlier in creation order: it is hit, the bullet goes, ZombieB never hears of it.
    EXPECT_EQ(LogOf("ZombieA"), (std::vector<TouchRecord>{{"ZombieA", TriggerTouch::Enter, "Bullet", 1},
                                                          {"ZombieA", TriggerTouch::Exit, "Bullet", 2}}));
    EXPECT_TRUE(LogOf("ZombieB").empty());
    // The bullet did hit ZombieA, but its object is already inactive when its own side of that
    // touch comes up.
    EXPECT_TRUE(LogOf("Bullet").empty());
}

// Kinematic bodies are moved by writing their position; their triggers must still fire.
struct KinematicCase {
    const char* name;
    bool moverIsTrigger;
    bool padHasKinematicBody;
    bool padIsTrigger;
};

void PrintTo(const KinematicCase& c, std::ostream* os) { *os << c.name; }

class PhysicsKinematicTrigger : public PhysicsScene, public ::testing::WithParamInterface<KinematicCase> {};

// The mover goes from x = -3 to 3 in steps of 0.1 and overlaps the pad while its center is within
// 0.5 + 0.3 = 0.8 of the middle. That is about 16 steps, so at least 10 stays leaves room for
// contact margins.
TEST_P(PhysicsKinematicTrigger, GetsEnterStayAndExit) {
    const KinematicCase c = GetParam();
    GameObject* pad = Spawn("Pad", {0, 0, 0});
    AddBox(pad, {1, 1, 1}, c.padIsTrigger);
    if (c.padHasKinematicBody) pad->AddComponent<Rigidbody>()->SetKinematic(true);
    Record(pad);
    Rigidbody* mover = Ball("Mover", {-3, 0, 0}, 0.3f, c.moverIsTrigger);
    mover->SetKinematic(true);
    Record(&mover->gameObject());
    for (int i = 0; i < 60; ++i) {
        mover->SetPosition(mover->position() + glm::vec3(0.1f, 0, 0));
        Run(1);
    }
    EXPECT_NEAR(mover->position().x, 3.0f, 1e-4f) << "a kinematic body goes where it is put";
    for (const char* side : {"Pad", "Mover"}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(Count(side, TriggerTouch::Enter), 1);
        EXPECT_GE(Count(side, TriggerTouch::Stay), 10);
        EXPECT_EQ(Count(side, TriggerTouch::Exit), 1);
    }
}

// At least one side is a trigger in each case, and the trigger can be either the pad or the mover.
// In the last one the pad is a solid wall without a body.
INSTANTIATE_TEST_SUITE_P(, PhysicsKinematicTrigger,
                         ::testing::Values(KinematicCase{"StaticTrigger", false, false, true},
                                           KinematicCase{"KinematicTrigger", false, true, true},
                                           KinematicCase{"TriggerMeetsStaticWall", true, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// A zombie whose hit box sits on a child object, offset to its right.
struct CompoundCase {
    const char* name;
    float yawDegrees;
    glm::vec3 padPosition;  // met only by a hit box that turned with the body
};

void PrintTo(const CompoundCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCompound : public PhysicsScene, public ::testing::WithParamInterface<CompoundCase> {};

// The hit box has no Rigidbody of its own and belongs to the body on its parent, so the parent
// hears the touch along with the child. At 5 units a second the zombie moves 6 units along z,
// enough to carry the hit box right past either pad.
TEST_P(PhysicsCompound, ChildColliderMovesWithTheBodyAndBothObjectsHear) {
    const CompoundCase c = GetParam();
    GameObject* zombie = Spawn("Zombie", {0, 0, 0});
    zombie->SetEulerAngles({0, c.yawDegrees, 0});
    Rigidbody* body = zombie->AddComponent<Rigidbody>();
    Record(zombie);
    GameObject* hitBox = scene().CreateObject("HitBox", zombie);
    hitBox->SetLocalPosition({1.5f, 0, 0});
    AddSphere(hitBox, 0.25f, true);
    Record(hitBox);
    GameObject* pad = Spawn("Pad", c.padPosition);
    AddBox(pad, {0.5f, 1, 0.5f}, true);
    Record(pad);
    body->SetVelocity({0, 0, 5});
    Run(60);

    EXPECT_EQ(world().bodyCount(), 2) << "one body for the zombie, one for the pad";
    EXPECT_EQ(Count("HitBox", TriggerTouch::Enter), 1);
    EXPECT_EQ(Count("Zombie", TriggerTouch::Enter), 1);
    EXPECT_EQ(Count("Pad", TriggerTouch::Enter), 1);
    EXPECT_EQ(LogOf("Zombie").front().other, "Pad");
    // The pad is told of the object that holds the collider, not the one that holds the body.
    EXPECT_EQ(LogOf("Pad").front().other, "HitBox");
    EXPECT_EQ(Count("Zombie", TriggerTouch::Exit), 1);
}

// Facing forward, the hit box travels along x = 1.5 and meets the pad at z = 3. Turned by 90
// degrees it starts at (0, 0, -1.5) and reaches z = 1.5 after 3 units; had it not turned, it would
// pass at x = 1.5, clear of that pad.
INSTANTIATE_TEST_SUITE_P(, PhysicsCompound,
                         ::testing::Values(CompoundCase{"FacingForward", 0.0f, {1.5f, 0, 3}},
                                           CompoundCase{"TurnedRight", 90.0f, {0, 0, 1.5f}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTriggers, SwitchingToSolidEndsTheTouchAndPushesOut) {
    GameObject* pad = Spawn("Pad", {0, 0, 0});
    BoxCollider* box = AddBox(pad, {2, 1, 2}, true);
    Record(pad);
    Rigidbody* hero = Ball("Hero", {0.8f, 0, 0});
    Run(3);
    ASSERT_EQ(Count("Pad", TriggerTouch::Enter), 1);

    box->SetTrigger(false);
    Run(30);
    EXPECT_EQ(Count("Pad", TriggerTouch::Exit), 1);
    // The pad's face is at x = 1 and the ball's radius is 0.5, so fully out means x = 1.5; the
    // bound allows for a little remaining overlap.
    EXPECT_GT(hero->position().x, 1.45f);

    box->SetTrigger(true);
    // The hero was pushed out while the pad was solid, so it has to be put back inside for a
    // second enter.
    hero->SetPosition({0, 0, 0});
    Run(2);
    EXPECT_EQ(Count("Pad", TriggerTouch::Enter), 2);
}

}  // namespace
