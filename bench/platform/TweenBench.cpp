// The cost of advancing running tweens once a frame, and what it allocates in the steady state.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLongTween = 1e6f;  // never finishes while measured

// One tween per object, the kinds the game uses most, in turn.
TweenHandle StartTween(GameObject& object, int index) {
    switch (index % 4) {
        case 0:
            return Tween::Move(object, {10, 0, 5}, kLongTween);
        case 1:
            return Tween::Jump(object, {-4, 0, 8}, 2.0f, 2, kLongTween).SetEase(Ease::Linear);
        case 2:
            return Tween::Rotate(object, {0, 270, 0}, kLongTween).SetEase(Ease::OutBack);
        default:
            return Tween::Scale(object, 1.5f, kLongTween).SetUpdate(true);
    }
}

void BM_TweenAdvance(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Scene& scene = engine.scenes().active();
    std::vector<TweenHandle> tweens;
    for (int i = 0; i < count; ++i) tweens.push_back(StartTween(*scene.CreateObject("Unit"), i));
    engine.Frame(kFrame);  // every tween takes its start value

    TweenManager& manager = engine.tweens();
    const uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) manager.Advance(kFrame, kFrame);
    const uint64_t allocations = AllocationCounter::count() - allocationsBefore;

    for (const TweenHandle& tween : tweens) {
        if (!tween.IsActive()) state.SkipWithError("a tween stopped while measured");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocations_per_advance"] = static_cast<double>(allocations) / iterations;
    state.counters["per_tween"] =
        benchmark::Counter(iterations * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenAdvance)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
