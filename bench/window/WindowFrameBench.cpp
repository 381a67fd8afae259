// Whole frames in the window (game logic, scene walk, drawing, buffer swap), 540 x 960, with
// zombies in play: the default map (target 60 frames a second under llvmpipe) and the horde map
// with 2,000 zombies (target 30).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/WindowFrontEnd.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "platform/Engine.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

int ZombiesInPlay(Engine& engine) {
    int count = 0;
    for (const Enemy* zombie : engine.scenes().active().FindObjectsOfType<Enemy>()) count += zombie->dead ? 0 : 1;
    return count;
}

// The spare pooled zombies go, so that the waves cannot add to the crowd: from here on the pool
// holds only the fallen.
void DropSpares() {
    auto& pool = EnemyController::instance->deadZombies;
    for (const Ref<Enemy>& spare : pool) spare->gameObject().scene().Destroy(&spare->gameObject());
    pool.clear();
}

void MeasureFrames(benchmark::State& state, const char* mapFile, bool fixedCrowd) {
    AppOptions options;
    options.mapFile = mapFile;
    WindowFrontEnd frontEnd(options);
    if (!frontEnd.Start()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    frontEnd.renderer().SetSceneSamples(static_cast<int>(state.range(1)));
    for (int i = 0; i < 30; ++i) frontEnd.Step(kFrame);  // the scene starts, the pools fill
    const int zombies = frontEnd.SpawnZombies(static_cast<int>(state.range(0)));
    if (fixedCrowd) DropSpares();
    // They walk from their places to the hero's base: 15 s puts the crowd in view. Those frames
    // go undrawn, which under a software GL would take minutes.
    Engine& engine = frontEnd.engine();
    engine.SetRenderer(nullptr);
    for (int i = 0; i < 900; ++i) engine.Frame(kFrame);
    engine.SetRenderer(&frontEnd.renderer());
    frontEnd.Step(kFrame);
    for (auto _ : state) {
        frontEnd.Step(kFrame);
        glFinish();
    }
    const RenderStats& stats = frontEnd.renderer().stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["spawned"] = zombies;
    state.counters["zombies"] = ZombiesInPlay(frontEnd.engine());
    state.counters["draws"] = stats.drawCalls;
    state.counters["shapes"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["culledGroups"] = stats.culledGroups;
    state.counters["coarse"] = stats.coarse;
}

void BM_WindowFrame(benchmark::State& state) { MeasureFrames(state, HOLDOUT_ASSETS_DIR "/maps/default.json", false); }
// Arguments: zombies brought into play, samples a pixel of the scene (0: no multisampling, as the
// game picks under the software rasteriser; 4: as on a GPU).
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 100}, {0, 4}})
    ->ArgNames({"zombies", "samples"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

// The horde map with a crowd of exactly that many in play (the fallen come back with the waves).
void BM_HordeWindowFrame(benchmark::State& state) { MeasureFrames(state, HOLDOUT_ASSETS_DIR "/maps/horde.json", true); }
BENCHMARK(BM_HordeWindowFrame)
    ->Args({2000, 0})
    ->ArgNames({"zombies", "samples"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

}  // namespace
