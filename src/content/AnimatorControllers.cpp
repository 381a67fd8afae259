/*
 * Describes the animation state machines of the hero, the zombies and the stickmen: parameters,
 * states with their clips, and the transitions between them. Each accessor builds its controller
 * on the first call and then returns the same constant object, so what one character is doing has
 * to be kept elsewhere. The hero moves mostly along transitions between named states, one set per
 * weapon, while the other two choose their state from any state by the flags that are set.
 */
#include "content/AnimatorControllers.h"

#include <string>

#include "game/shared/WeaponTable.h"

namespace {

using Transition = AnimatorController::Transition;
using Condition = AnimatorController::Condition;

// `Loop` and `Once` differ only in the flag that makes the clip repeat. The event list starts
// empty; callers append to it before they give the clip to a state.
AnimationClip Loop(std::string name, float length) { return {std::move(name), length, true, 1.0f, {}}; }
AnimationClip Once(std::string name, float length) { return {std::move(name), length, false, 1.0f, {}}; }

// From any state to `to` while every condition holds.
Transition FromAny(std::string to, std::vector<Condition> conditions, bool canTransitionToSelf = false) {
    // A flag such as "Attack" stays set while its state plays, so the condition goes on holding.
    // With `canTransitionToSelf` false the state is not entered anew each time.
    return {std::string(AnimatorController::kAnyState), std::move(to), std::move(conditions), std::nullopt,
            canTransitionToSelf};
}

Transition Between(std::string from, std::string to, std::vector<Condition> conditions) {
    return {std::move(from), std::move(to), std::move(conditions), std::nullopt, false};
}

std::shared_ptr<const AnimatorController> BuildHero() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Hero";
    for (const char* name : {"Forward", "Back", "Left", "Right", "Stop", "Shot", "Die"}) controller->AddBool(name);
    controller->AddTrigger("Dead");
    // The triggers are named "1", "2" and so on up to the weapon count. Poses count from 1 and the
    // table from 0, hence the `pose - 1` below.
    for (int pose = 1; pose <= WeaponTable::kCount; ++pose) controller->AddTrigger(std::to_string(pose));

    controller->AddState("Dead", Once("Death", 1.0f));
    // "Dead" has no exits of its own: only a pose trigger leads out of it, and only once the "Die"
    // flag is cleared.
    controller->AddTransition(FromAny("Dead", {{"Dead", true}}));
    for (int pose = 1; pose <= WeaponTable::kCount; ++pose) {
        const WeaponTable::Weapon& weapon = WeaponTable::kWeapons[static_cast<size_t>(pose - 1)];
        const std::string suffix = std::to_string(pose);
        const std::string idle = "Idle" + suffix, run = "Run" + suffix, shoot = "Shoot" + suffix;
        controller->AddState(idle, Loop(idle, 1.0f));
        controller->AddState(run, Loop(run, 0.6f));
        // One round of the loop is one shot: at 4 shots per second the clip lasts 0.25 s. The
        // event sits at a fraction of that length, so it keeps its place in the movement at any
        // rate of fire, and it carries the handler named in the weapon's row. The rate must not be
        // zero.
        AnimationClip shooting = Loop(shoot, 1.0f / weapon.shotsPerSecond);
        shooting.events.push_back({shooting.length * AnimatorControllers::kShotMoment, std::string(weapon.handler)});
        controller->AddState(shoot, std::move(shooting));

        // Choosing a weapon (or coming back to life) takes its pose; the trigger is used up even
        // when the pose already stands.
        controller->AddTransition(FromAny(idle, {{suffix, true}, {"Die", false}}, true));
        controller->AddTransition(Between(idle, shoot, {{"Shot", true}}));
        controller->AddTransition(Between(run, shoot, {{"Shot", true}}));
        controller->AddTransition(Between(idle, run, {{"Stop", false}}));
        controller->AddTransition(Between(run, idle, {{"Stop", true}}));
        // When firing ends, "Stop" decides where to go: set, the hero stands; clear, he runs on
        // without passing through idle. All these transitions stay within one pose, so only a pose
        // trigger changes the weapon.
        controller->AddTransition(Between(shoot, idle, {{"Shot", false}, {"Stop", true}}));
        controller->AddTransition(Between(shoot, run, {{"Shot", false}, {"Stop", false}}));
    }
    controller->defaultState = "Idle1";
    return controller;
}

// The flags form a ranking: death, attack, running, idle. Each transition demands that the flags
// ranked above it are off, so two targets never compete: with "Run" and "Attack" both set, only
// "Attack" matches. Clearing "Die1" lets a zombie leave "Die" again.
std::shared_ptr<const AnimatorController> BuildZombie() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Zombie";
    for (const char* name : {"Run", "Attack", "Die1", "ReturnRun"}) controller->AddBool(name);
    controller->AddState("Idle", Loop("ZombieIdle", 1.0f));
    controller->AddState("Run", Loop("ZombieRun", 0.8f));
    AnimationClip attack = Loop("ZombieAttack", AnimatorControllers::kZombieBlowSeconds);
    // The moment is used as it stands, in seconds from the start of the clip, not as a fraction of
    // the length like the hero's `kShotMoment`.
    attack.events.push_back({AnimatorControllers::kZombieBlowMoment, "Hit"});
    controller->AddState("Attack", std::move(attack));
    controller->AddState("Die", Once("ZombieDeath", 1.0f));

    controller->AddTransition(FromAny("Die", {{"Die1", true}}));
    controller->AddTransition(FromAny("Attack", {{"Die1", false}, {"Attack", true}}));
    controller->AddTransition(FromAny("Run", {{"Die1", false}, {"Attack", false}, {"Run", true}}));
    // Conditions within a transition must all hold, so "either flag" takes two transitions to the
    // same state.
    controller->AddTransition(FromAny("Run", {{"Die1", false}, {"Attack", false}, {"ReturnRun", true}}));
    controller->AddTransition(
        FromAny("Idle", {{"Die1", false}, {"Attack", false}, {"Run", false}, {"ReturnRun", false}}));
    return controller;
}

// Ranked like the zombie's: death, work, carrying, idle, walking. A stickman with both "Work" and
// "Carry" set works. A new flag with a state of its own must also be demanded off in every
// transition ranked below it, or two targets could match at once.
std::shared_ptr<const AnimatorController> BuildStickman() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Stickman";
    for (const char* name : {"Idle", "Walk", "Work", "Carry", "Die", "Miner", "Builder", "Warrior"}) {
        controller->AddBool(name);
    }
    controller->AddState("Idle", Loop("StickmanIdle", 1.0f));
    controller->AddState("Walk", Loop("StickmanWalk", 0.7f));
    controller->AddState("Work", Loop("StickmanWork", 0.6f));
    controller->AddState("Carry", Loop("StickmanCarry", 0.7f));
    controller->AddState("Die", Once("StickmanDeath", 1.0f));

    controller->AddTransition(FromAny("Die", {{"Die", true}}));
    controller->AddTransition(FromAny("Work", {{"Die", false}, {"Work", true}}));
    controller->AddTransition(FromAny("Carry", {{"Die", false}, {"Work", false}, {"Carry", true}}));
    controller->AddTransition(FromAny("Idle", {{"Die", false}, {"Work", false}, {"Carry", false}, {"Idle", true}}));
    // A soldier out of its firing stance runs.
    controller->AddTransition(
        FromAny("Walk", {{"Die", false}, {"Work", false}, {"Carry", false}, {"Idle", false}, {"Walk", true}}));
    controller->AddTransition(
        FromAny("Walk", {{"Die", false}, {"Work", false}, {"Carry", false}, {"Idle", false}, {"Warrior", true}}));
    // A builder's rules switch only its hammering: out of work it is on its way to a structure.
    controller->AddTransition(
        FromAny("Walk", {{"Die", false}, {"Work", false}, {"Carry", false}, {"Idle", false}, {"Builder", true}}));
    // The fallback when no flag asks for anything else. It leaves out "Idle" because that flag
    // leads to the same state; "Warrior" and "Builder" must be off since either alone means
    // walking.
    controller->AddTransition(FromAny(
        "Idle",
        {{"Die", false}, {"Work", false}, {"Carry", false}, {"Walk", false}, {"Warrior", false}, {"Builder", false}}));
    return controller;
}

}  // namespace

// The static is initialised once, on the first call, and the language makes that safe even when
// threads race for it.
std::shared_ptr<const AnimatorController> AnimatorControllers::Hero() {
    static const std::shared_ptr<const AnimatorController> controller = BuildHero();
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Zombie() {
    static const std::shared_ptr<const AnimatorController> controller = BuildZombie();
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Stickman() {
    static const std::shared_ptr<const AnimatorController> controller = BuildStickman();
    return controller;
}
