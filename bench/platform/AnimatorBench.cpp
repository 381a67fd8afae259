/*
 * Times the animator system alone, without the rest of an engine frame. Each zombie gets its own
 * animator and event listener, while all animators share one immutable controller, so the cost
 * measured is that of advancing many instances of the same state machine.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Behaviour.h"

namespace {

// Gives animation events a real receiver, so that their delivery is part of the measured work.
class StepCounter : public Behaviour {
public:
    int steps = 0;

protected:
    void OnAnimationEvent(std::string_view) override { ++steps; }
};

// A zombie's machine: walk with two footsteps a loop, attack with a blow, from any state to death.
std::shared_ptr<const AnimatorController> ZombieController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Zombie";
    controller->AddBool("Walking", true);
    controller->AddBool("Dead");
    controller->AddTrigger("Attack");
    controller->AddState("Idle", {.name = "Idle", .length = 2.0f, .loop = true});
    // At speed 1 the 0.8 s loop lasts 48 frames and holds two events, so a given zombie has none
    // in most frames.
    controller->AddState("Walk",
                         {.name = "Walk", .length = 0.8f, .loop = true, .events = {{0.2f, "Step"}, {0.6f, "Step"}}});
    controller->AddState("Attack", {.name = "Attack", .length = 0.9f, .events = {{0.5f, "Hit"}}});
    controller->AddState("Dead", {.name = "Dead", .length = 1.0f});
    controller->AddTransition(
        {.from = std::string(AnimatorController::kAnyState), .to = "Dead", .conditions = {{"Dead", true}}});
    controller->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Walking", true}}});
    controller->AddTransition({.from = "Walk", .to = "Idle", .conditions = {{"Walking", false}}});
    controller->AddTransition({.from = "Walk", .to = "Attack", .conditions = {{"Attack", true}}});
    // With no conditions, the exit time alone ends the attack, after the clip has played through
    // once.
    controller->AddTransition({.from = "Attack", .to = "Walk", .exitTime = 1.0f});
    return controller;
}

// One frame of the animators of a horde at 60 fps, each zombie also listening to its events.
void BM_AnimatorsAdvance(benchmark::State& state) {
    Engine engine;
    const auto controller = ZombieController();
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* zombie = engine.scenes().active().CreateObject("Zombie");
        zombie->AddComponent<StepCounter>();
        Animator* animator = zombie->AddComponent<Animator>(controller);
        // With 100 zombies the speeds run from 0.9 to 0.999, with 1000 up to 1.899; equal speeds
        // would fire all the footsteps in the same frames.
        animator->speed = 0.9f + 0.001f * static_cast<float>(i);  // spread the footsteps over the frames
    }
    for (auto _ : state) engine.animators().Advance(1.0f / 60.0f, 1.0f / 60.0f);
    // One item is one animator advanced by one frame, so the rates for the three crowd sizes can
    // be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsAdvance)->Arg(100)->Arg(300)->Arg(1000);

}  // namespace
