// One hour of game time on the default map with the autopilot playing from a fresh store,
// headless, as `holdout --headless --seconds 3600 --autoplay --seed 1` runs it, the snapshots
// thrown away. The goal is at most 7.2 s of wall time on one core.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>
#include <ostream>
#include <streambuf>

#include "app/HeadlessRunner.h"

namespace {

// Swallows the snapshot stream.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

void BM_HeadlessHour(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    AppOptions options;
    options.mapFile = std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json";
    options.seconds = 3600.0;
    options.autoplay = true;
    options.seed = 1;
    options.snapshotEvery = 60.0;
    for (auto _ : state) {
        NullBuffer sink;
        std::ostream out(&sink);
        HeadlessRunner runner(options);
        if (runner.Run(out) != kExitOk) {
            state.SkipWithError("the run failed");
            return;
        }
        state.counters["kills"] = runner.report().kills();
        state.counters["worldReached"] = runner.report().worlds().back().world;
        state.counters["moneyEarned"] = static_cast<double>(runner.report().moneyEarned());
    }
}

BENCHMARK(BM_HeadlessHour)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
