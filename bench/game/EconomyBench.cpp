// What the steady economy allocates: a pad taking payment ticks (one bite, one store write and one
// pooled flight every 0.13 s) and the gem hand-over at the collect place (one gem every 0.05 s),
// each against the same frames with the hero standing idle.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>
#include <filesystem>
#include <functional>

#include "../platform/AllocationCounter.h"
#include "content/GameScene.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "game/world/ShopPlane.h"
#include "platform/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;

void PutHero(glm::vec3 position) {
    PlayerController& hero = *PlayerController::instance;
    if (hero.rb) {
        hero.rb->SetPosition(position);
    } else {
        hero.gameObject().SetPosition(position);
    }
}

// The default map, past its loading cover, with no waves running (the tutorial has not begun).
bool LoadQuietGame(benchmark::State& state, Engine& engine) {
    spdlog::set_level(spdlog::level::warn);
    if (const std::string error = GameScene::Register(engine.scenes(), kDefaultMap); !error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    engine.scenes().LoadNow(GameScene::kName);
    for (int i = 0; i < 4 * 60; ++i) engine.Frame(kFrame);
    return true;
}

ShopPlane* MoneyTowerPad() {
    for (ShopPlane* pad : SceneManager::GetActiveScene().FindObjectsOfType<ShopPlane>()) {
        if (pad->target == ShopPlane::Target::Tower && !pad->isCrystal) return pad;
    }
    return nullptr;
}

// Arg 0: the hero stands away; arg 1: he stands on a money tower pad that never gets paid off.
void BM_PadTicks(benchmark::State& state) {
    Engine engine;
    if (!LoadQuietGame(state, engine)) return;
    ShopPlane* pad = MoneyTowerPad();
    if (!pad) {
        state.SkipWithError("the map has no money tower pad");
        return;
    }
    UIManager::SetMoney(100'000'000);
    pad->price = 100'000'000;
    const bool onPad = state.range(0) == 1;
    PutHero(onPad ? pad->gameObject().position() : GamePlay::instance->bases->position());
    const int paidBefore = pad->price;
    // Bites of one unit, so that the measure is per tick and not per doubling bite.
    state.counters["allocations_per_frame"] =
        AllocationCounter::PerFrame(state, engine, [pad] { pad->acceleration = 1; });
    state.counters["units_paid"] = static_cast<double>(paidBefore - pad->price);
}
BENCHMARK(BM_PadTicks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 0: the hero stands away; arg 1: he stands at the collect place of a full gem stack.
void BM_GemHandOver(benchmark::State& state) {
    Engine engine;
    if (!LoadQuietGame(state, engine)) return;
    GamePlay& world = *GamePlay::instance;
    const int slots = world.orderedGemsParent->childCount();
    const bool atStack = state.range(0) == 1;
    PutHero(atStack ? world.mineCollectPlace->position() : world.bases->position());
    const int gemsBefore = UIManager::gemAmount;
    state.counters["allocations_per_frame"] = AllocationCounter::PerFrame(state, engine, [&world, slots] {
        // Keep gems landed in the stack, as busy miners would.
        if (world.collectedCrystals == 0) {
            world.gemIndex = slots;
            world.collectedCrystals = slots;
            world.plannedGems = slots;
        }
    });
    state.counters["gems_received"] = static_cast<double>(UIManager::gemAmount - gemsBefore);
}
BENCHMARK(BM_GemHandOver)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
