// Rates of fire and of blows are clip content: run the real controllers on an animator and count
// the events they send.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/AnimatorControllers.h"
#include "game/shared/WeaponTable.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "support/Frames.h"

namespace {

class EventCounter : public Behaviour {
public:
    // Keyed by event name. Reading a missing name through operator[] adds it with a count of 0,
    // which matters wherever the size of the map is checked.
    std::map<std::string, int> counts;

protected:
    void OnAnimationEvent(std::string_view name) override { ++counts[std::string(name)]; }
};

class AnimatorRates : public testing::Test {
protected:
    // One object with the controller and a counter of its events, in a freshly loaded scene.
    Animator& Spawn(std::shared_ptr<const AnimatorController> controller) {
        // The lambda holds its own shared pointer to the controller and fills animator and counter
        // when the scene loads. Each Spawn therefore starts with an empty count, and pointers
        // taken from an earlier Spawn must not be used afterwards.
        engine.scenes().Register("Rates", [this, controller](Scene& scene) {
            GameObject* object = scene.CreateObject("Animated");
            animator = object->AddComponent<Animator>(controller);
            counter = object->AddComponent<EventCounter>();
        });
        engine.scenes().LoadNow("Rates");
        return *animator;
    }

    // Time is simulated in fixed steps of 1/60 s, so the counts don't depend on how fast the
    // machine runs.
    void Run(double seconds) { StepFrames(engine, FramesIn(seconds, 1.0 / 60.0), 1.0 / 60.0); }

    Engine engine;
    // Both are null until the first Spawn and belong to the scene's object, not to the fixture.
    Animator* animator = nullptr;
    EventCounter* counter = nullptr;
};

TEST_F(AnimatorRates, EachWeaponPoseFiresItsHandlerAtItsRate) {
    constexpr double kSeconds = 20.0;
    for (int index = 0; index < WeaponTable::kCount; ++index) {
        const WeaponTable::Weapon& weapon = WeaponTable::kWeapons[static_cast<size_t>(index)];
        SCOPED_TRACE(std::string(weapon.name));
        Animator& hero = Spawn(AnimatorControllers::Hero());
        // Pose triggers count from one while the table counts from zero: index 0 sets trigger "1".
        hero.SetTrigger(std::to_string(index + 1));
        // The pose gets a moment to change before Shot is set; a shot from the starting pose would
        // add a second name to counts and fail the size check below.
        Run(0.1);
        hero.SetBool("Shot", true);
        Run(kSeconds);
        // The cast drops the fraction and the tolerance covers it: at 1.33 shots per second, 26.6
        // becomes 26, and 25 to 27 shots pass.
        const int expected = static_cast<int>(weapon.shotsPerSecond * kSeconds);
        EXPECT_NEAR(counter->counts[std::string(weapon.handler)], expected, 1);
        EXPECT_EQ(counter->counts.size(), 1u) << "only the pose's own handler fires";

        hero.SetBool("Shot", false);
        // The baseline is taken only after this short settling time, so a shot that falls on the
        // change itself isn't held against the two quiet seconds.
        Run(0.1);
        const int fired = counter->counts[std::string(weapon.handler)];
        Run(2.0);
        EXPECT_EQ(counter->counts[std::string(weapon.handler)], fired) << "no shot once shooting stops";
    }
    EXPECT_EQ(WeaponTable::kWeapons[WeaponTable::kBazooka].handler, "HitBazooka");
}

TEST_F(AnimatorRates, TheDeadHeroStopsShootingUntilHisPoseComesBack) {
    Animator& hero = Spawn(AnimatorControllers::Hero());
    hero.SetBool("Shot", true);
    Run(1.0);
    // No pose trigger was set, so these shots come from the controller's starting pose.
    const int before = counter->counts["HitPistol"];
    EXPECT_GT(before, 0);
    // Shot stays true from here to the end. The silence must come from the Dead state, and the
    // rifle must resume without Shot being set again.
    hero.SetBool("Die", true);
    hero.SetTrigger("Dead");
    Run(2.0);
    EXPECT_EQ(hero.currentStateName(), "Dead");
    EXPECT_EQ(counter->counts["HitPistol"], before);
    hero.SetBool("Die", false);
    hero.SetTrigger("3");
    Run(1.0);
    EXPECT_GT(counter->counts["HitRifle"], 0) << "revived in pose 3, still shooting";
}

TEST_F(AnimatorRates, ZombieStrikesOncePerBlowWhileAttacking) {
    Animator& zombie = Spawn(AnimatorControllers::Zombie());
    zombie.SetBool("Run", true);
    Run(3.0);
    EXPECT_EQ(counter->counts["Hit"], 0) << "running deals no blow";
    // No frame runs between the two calls, so the animator never updates with both Run and Attack
    // off.
    zombie.SetBool("Attack", true);
    zombie.SetBool("Run", false);
    Run(10.0);
    // The tolerance allows for a blow cut off at either end: if a blow took 0.8 s, 12.5 would be
    // expected and 12 or 13 would pass.
    EXPECT_NEAR(counter->counts["Hit"], 10.0 / AnimatorControllers::kZombieBlowSeconds, 1);
    zombie.SetBool("Die1", true);
    const int blows = counter->counts["Hit"];
    Run(3.0);
    EXPECT_EQ(counter->counts["Hit"], blows) << "a dead zombie strikes no more";
}

TEST_F(AnimatorRates, EveryStickmanParameterTheTradesSetExists) {
    const auto controller = AnimatorControllers::Stickman();
    for (const char* name : {"Idle", "Walk", "Work", "Carry", "Die", "Miner", "Builder", "Warrior"}) {
        bool found = false;
        for (const auto& parameter : controller->parameters) found = found || parameter.name == name;
        EXPECT_TRUE(found) << name;
    }
    Animator& unit = Spawn(controller);
    unit.SetBool("Work", true);
    Run(0.1);
    EXPECT_EQ(unit.currentStateName(), "Work");
    // Work is still true here, so Die has to win over it.
    unit.SetBool("Die", true);
    Run(0.1);
    EXPECT_EQ(unit.currentStateName(), "Die");
}

}  // namespace
