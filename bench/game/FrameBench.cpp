// One frame of the default map with a crowd of zombies in play: targets, walks, blows, bullets,
// physics, tweens, animators and the store commit, as the headless game runs it; and what such a
// frame allocates (each zombie searches for its target every step). The same for the horde map's
// thousands.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>
#include <filesystem>

#include "../platform/AllocationCounter.h"
#include "content/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/prefs/Prefs.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
const std::filesystem::path kHordeMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/horde.json";
constexpr double kFrame = 1.0 / 60.0;

// Brings pooled zombies into play, as the wave spawner does, until `count` are in play.
void FillTo(size_t count) {
    auto& pool = EnemyController::instance->deadZombies;
    while (GamePlay::instance->zombies.size() < count && !pool.empty()) {
        Enemy* enemy = pool.front().get();
        enemy->gameObject().SetActive(true);
        enemy->Reincarnate();
    }
}

void MeasureFrames(benchmark::State& state, const std::filesystem::path& map) {
    spdlog::set_level(spdlog::level::warn);
    const auto zombies = static_cast<size_t>(state.range(0));
    Engine engine;
    Prefs::SetInt("Tutorial", 10);
    if (const std::string error = GameScene::Register(engine.scenes(), map); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.scenes().LoadNow(GameScene::kName);
    for (int i = 0; i < 4 * 60; ++i) engine.Frame(kFrame);  // past the loading cover
    FillTo(zombies);
    // The spare pooled zombies go, so that the waves cannot add to the crowd: from here on the
    // pool holds only the fallen, which the loop below sends straight back.
    auto& pool = EnemyController::instance->deadZombies;
    for (const Ref<Enemy>& spare : pool) spare->gameObject().scene().Destroy(&spare->gameObject());
    pool.clear();
    // A second on the crowd's way in, then the measure; the fallen are replaced before every
    // frame, so that each one sees the whole crowd.
    state.counters["allocations_per_frame"] = AllocationCounter::PerFrame(
        state, engine, [zombies] { FillTo(zombies); }, 60);
    state.counters["inPlay"] = static_cast<double>(GamePlay::instance->zombies.size());
}

void BM_GameFrame(benchmark::State& state) { MeasureFrames(state, kDefaultMap); }
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The horde map's crowd, headless.
void BM_HordeFrame(benchmark::State& state) { MeasureFrames(state, kHordeMap); }
BENCHMARK(BM_HordeFrame)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
