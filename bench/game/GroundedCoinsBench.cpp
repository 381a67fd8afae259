// One frame of the default map with the zombie pool in play and many coins lying out of the hero's
// reach, as a stalled world piles them up (a four-hour run once left 29,000 on the ground): a coin
// that lies still should cost next to nothing. Once with the game alone, once with the autopilot
// playing it as the economy report does (it looks over the coins lying about every few frames).
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>
#include <filesystem>
#include <optional>

#include "app/Autopilot.h"
#include "content/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
// Ten seconds of play: well inside the pop-up's first cool-down and before the first ad break,
// so nothing freezes the game while it is measured.
constexpr int kMeasuredFrames = 600;

// Brings pooled zombies into play, as the wave spawner does, until the whole pool is in play.
void FillPool() {
    auto& pool = EnemyController::instance->deadZombies;
    while (!pool.empty()) {
        Enemy* enemy = pool.front().get();
        enemy->gameObject().SetActive(true);
        enemy->Reincarnate();
    }
}

// `count` coins dropped over the second world's ground, a row of 100 at a time: far from the first
// world's base, where the hero stays and the autopilot looks for coins.
void DropCoins(int count) {
    for (int i = 0; i < count; ++i) {
        const float x = -15.0f + 0.3f * static_cast<float>(i % 100);
        const float z = 30.0f + 0.1f * static_cast<float>(i / 100);
        GamePlay::CreateMoney({x, 0.0f, z});
    }
}

void MeasureFrames(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const int coins = static_cast<int>(state.range(0));
    const bool autoplay = state.range(1) != 0;
    ScriptedInput input;
    Engine engine;
    engine.input().SetBackend(&input);
    Prefs::SetInt("Tutorial", 10);
    if (const std::string error = GameScene::Register(engine.scenes(), kDefaultMap); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.scenes().LoadNow(GameScene::kName);
    std::optional<Autopilot> autopilot;
    if (autoplay) autopilot.emplace(input);
    auto frame = [&] {
        FillPool();
        if (autopilot) autopilot->Step();
        engine.Frame(kFrame);
    };
    for (int i = 0; i < 4 * 60; ++i) frame();  // past the loading cover
    DropCoins(coins);
    for (int i = 0; i < 60; ++i) frame();  // the coins land
    for (auto _ : state) frame();
    state.counters["coinsOnTheGround"] = GamePlay::CountOfGroundedMoneys;
    state.counters["lyingStill"] = static_cast<double>(GamePlay::instance->groundedPickups.size());
    state.counters["zombiesInPlay"] = static_cast<double>(GamePlay::instance->zombies.size());
}

void BM_FrameWithCoinsOnTheGround(benchmark::State& state) { MeasureFrames(state); }
BENCHMARK(BM_FrameWithCoinsOnTheGround)
    ->ArgNames({"coins", "autopilot"})
    ->ArgsProduct({{0, 1000, 10000, 30000}, {0, 1}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
