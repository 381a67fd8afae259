// A snapshot of a store holding N keys: its cost must grow in step with the store (a tampered
// store of 300 000 junk keys once made every snapshot walk its keys once for each key).
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>
#include <string>

#include "app/Snapshot.h"
#include "platform/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace {

void BM_SnapshotOfTheStore(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    Engine engine;  // its store in memory, no scene
    const auto keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i) engine.prefs().SetInt("junk" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(Snapshot::Capture(engine, ""));
    state.SetComplexityN(keys);
}
BENCHMARK(BM_SnapshotOfTheStore)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Arg(300'000)->Complexity();

}  // namespace
