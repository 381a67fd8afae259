// The cost of the frame loop itself: behaviours that do next to nothing, at 60 frames a second.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/core/Behaviour.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The cheapest behaviour that still uses every per-frame hook.
class CountingBehaviour : public Behaviour {
public:
    long fixedUpdates = 0;
    long updates = 0;
    long lateUpdates = 0;

protected:
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

GameObject* MakeUnit(Scene& scene) { return scene.CreateObject("Unit"); }

// Reports the time of one behaviour in one frame, next to the time of a whole frame.
void ReportPerBehaviour(benchmark::State& state, int behaviours) {
    state.counters["per_behaviour_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * behaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Scene& scene = engine.scenes().active();
    std::vector<CountingBehaviour*> behaviours;
    for (int i = 0; i < count; ++i) behaviours.push_back(MakeUnit(scene)->AddComponent<CountingBehaviour>());
    engine.Frame(kFrame);  // every Start

    const long updatesBefore = behaviours.back()->updates;
    for (auto _ : state) engine.Frame(kFrame);

    // Every behaviour must really have been called once a frame.
    const long frames = static_cast<long>(state.iterations());
    for (const CountingBehaviour* behaviour : behaviours) {
        if (behaviour->updates - updatesBefore != frames || behaviour->lateUpdates != behaviour->updates) {
            state.SkipWithError("a behaviour missed its calls");
            return;
        }
    }
    state.counters["fixed_steps_per_frame"] =
        static_cast<double>(behaviours.front()->fixedUpdates) / static_cast<double>(frames + 1);
    ReportPerBehaviour(state, count);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same scene while the game churns it: every frame some units are switched off or on, and
// some are destroyed and replaced by new ones (which then Awake and Start).
void BM_FrameLoopWithChurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int toggles = static_cast<int>(state.range(1));
    const int replacements = static_cast<int>(state.range(2));
    Engine engine;
    Scene& scene = engine.scenes().active();
    std::vector<Ref<GameObject>> units;
    for (int i = 0; i < count; ++i) {
        GameObject* unit = MakeUnit(scene);
        unit->AddComponent<CountingBehaviour>();
        units.emplace_back(unit);
    }
    engine.Frame(kFrame);

    // A fixed walk through the slots, so that every run does the same work.
    unsigned next = 12345;
    auto pick = [&next, count] {
        next = next * 1103515245u + 12345u;
        return static_cast<size_t>((next >> 8) % static_cast<unsigned>(count));
    };
    for (auto _ : state) {
        for (int i = 0; i < toggles; ++i) {
            GameObject* unit = units[pick()].get();
            unit->SetActive(!unit->activeSelf());
        }
        for (int i = 0; i < replacements; ++i) {
            Ref<GameObject>& slot = units[pick()];
            if (!slot || slot->destroyRequested()) continue;
            Destroy(slot.get());
            GameObject* fresh = MakeUnit(scene);
            fresh->AddComponent<CountingBehaviour>();
            slot = fresh;
        }
        engine.Frame(kFrame);
    }
    if (scene.behaviourCount() != static_cast<size_t>(count)) {
        state.SkipWithError("the scene lost or kept behaviours");
        return;
    }
    ReportPerBehaviour(state, count);
}
BENCHMARK(BM_FrameLoopWithChurn)
    ->Args({10000, 20, 5})
    ->Args({10000, 100, 50})
    ->Args({10000, 100, 0})
    ->Args({10000, 0, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
