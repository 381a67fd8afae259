// What the hero's every-frame and every-step work allocates in the default map: steered by a held
// finger (walking, turning, legs, health bar, target search), with and without a target to shoot at.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>
#include <filesystem>

#include "../platform/AllocationCounter.h"
#include "content/GameScene.h"
#include "game/player/PlayerController.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;

// Arg 0: the hero stands idle, finger up (the rest of the game's frame, for comparison); arg 1: he
// is steered with no zombie about; arg 2: he is steered with a zombie (a plain stand-in, so that
// bullets fly past it) kept three units ahead, so he aims, turns, steps sideways and fires.
void BM_HeroSteering(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    Engine engine;
    ScriptedInput input;
    engine.input().SetBackend(&input);
    if (const std::string error = GameScene::Register(engine.scenes(), kDefaultMap); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.scenes().LoadNow(GameScene::kName);
    for (int i = 0; i < 4 * 60; ++i) engine.Frame(kFrame);

    PlayerController& hero = *PlayerController::instance;
    GamePlay& world = *GamePlay::instance;
    const glm::vec3 base = world.bases->position();
    GameObject* zombie = nullptr;
    if (state.range(0) == 2) {
        zombie = CreateObject("Zombie");
        zombie->SetTag("Enemy");
        world.zombies.emplace_back(zombie);
    }
    if (state.range(0) > 0) {
        input.Press(540.0f, 700.0f);
        engine.Frame(kFrame);
        input.Drag(640.0f, 700.0f);
    }

    // Untimed before every frame: the hero goes back to the base so that he never walks off.
    const auto between = [&] {
        hero.rb->SetPosition(base);
        if (zombie) zombie->SetPosition(base + glm::vec3(0.0f, 0.0f, 3.0f));
    };
    state.counters["allocations_per_frame"] = AllocationCounter::PerFrame(state, engine, between);
    state.counters["shooting"] = hero.target ? 1.0 : 0.0;
    state.counters["moving"] = PlayerController::isMoving ? 1.0 : 0.0;
}
BENCHMARK(BM_HeroSteering)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
