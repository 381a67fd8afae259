/*
 * Owns one run's subsystems and fixes the order in which they advance each frame. Frame wraps
 * RunFrame so that an exception is logged and counted instead of leaving the engine; Pause and
 * Quit have no such guard. Engines are chained through previous_, and the Time and Application
 * functions at the end read the current one through Current, which ends the process when there is
 * none.
 */
#include "platform/Engine.h"

#include <spdlog/spdlog.h>
#include <exception>

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/FrameRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"

namespace {
Engine* current = nullptr;
}

// The parameter is moved into config_ first, so the later members read config_ instead. The
// current pointer changes only in the body, once the subsystems exist; previous_ has by then kept
// the older engine.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      device_(config_.device),
      previous_(current),
      prefs_(std::make_unique<PrefStore>(config_.dataDir)),
      random_(std::make_unique<RandomGenerator>(config_.seed)),
      resources_(std::make_unique<ResourceStore>(config_.assetsDir)),
      input_(std::make_unique<InputSystem>()),
      audio_(std::make_unique<AudioSystem>()),
      physics_(std::make_unique<PhysicsWorld>()),
      animators_(std::make_unique<AnimatorSystem>()),
      tweens_(std::make_unique<TweenManager>()),
      ui_(std::make_unique<UiSystem>()) {
    current = this;
}

Engine::~Engine() {
    // Scenes go while every subsystem and this engine are still current.
    scenes_.UnloadAll();
    // Engines must therefore be destroyed in reverse order of creation, or current would point at
    // the wrong one.
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) {
        spdlog::critical("the engine was used before one was created");
        std::terminate();
    }
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Frame(double realSeconds) {
    try {
        // A throw abandons the remaining steps of this frame, commit and rendering included; the
        // next call begins again from the clock.
        RunFrame(realSeconds);
    } catch (const std::exception& error) {
        spdlog::error("frame {} stopped on an exception: {}", clock_.frameCount(), error.what());
        CountFrameError();
    } catch (...) {
        spdlog::error("frame {} stopped on an unknown exception", clock_.frameCount());
        CountFrameError();
    }
}

void Engine::RunFrame(double realSeconds) {
    clock_.BeginFrame(realSeconds);
    input_->BeginFrame();
    ui_->ProcessPointer(*input_);

    // Runs before the fixed steps and again after them, so behaviours added by a fixed step or a
    // contact get their Start before Update.
    scenes_.ForEachScene([](Scene& scene) { scene.RunPendingStarts(); });
    // May run several times or not at all in one frame; contacts are dispatched after each step,
    // before the next one moves things on.
    while (clock_.NextFixedStep()) {
        scenes_.ForEachScene([](Scene& scene) { scene.FixedUpdate(); });
        physics_->Step(static_cast<float>(Clock::kFixedStep));
        physics_->DispatchContacts();
    }
    clock_.EndFixedSteps();

    scenes_.ForEachScene([](Scene& scene) { scene.RunPendingStarts(); });
    scenes_.ForEachScene([](Scene& scene) { scene.Update(); });
    sequences_.Resume();
    delayedCalls_.Run(clock_.time());
    tweens_->Advance(static_cast<float>(clock_.deltaTime()), static_cast<float>(clock_.unscaledDeltaTime()));
    animators_->Advance(static_cast<float>(clock_.deltaTime()), static_cast<float>(clock_.unscaledDeltaTime()));
    // Comes after tweens and animators, so that late updates work from this frame's animated
    // state.
    scenes_.ForEachScene([](Scene& scene) { scene.LateUpdate(); });

    scenes_.ForEachScene([](Scene& scene) { scene.FlushDestroyed(); });
    // A scene change waits until the loops over the scenes are done, so no update has its scene
    // replaced underneath it.
    scenes_.ApplyPendingLoad();
    prefs_->Commit();
    audio_->Update();
    if (renderer_) renderer_->Render(*this);
}

void Engine::Pause(bool paused) {
    scenes_.ForEachScene([paused](Scene& scene) { scene.BroadcastPause(paused); });
    // Commits after the broadcast so that preferences written by the pause handlers are saved too.
    prefs_->Commit();
}

void Engine::Quit() {
    scenes_.ForEachScene([](Scene& scene) { scene.BroadcastQuit(); });
    prefs_->Commit();
}

// ---- Time and Application facades ----

float Time::deltaTime() { return static_cast<float>(Engine::Current().clock().deltaTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().clock().unscaledDeltaTime()); }
float Time::fixedDeltaTime() { return static_cast<float>(Clock::kFixedStep); }
float Time::time() { return static_cast<float>(Engine::Current().clock().time()); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().clock().unscaledTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().clock().realtimeSinceStartup()); }
float Time::timeScale() { return Engine::Current().clock().timeScale(); }
float Time::playScale() { return Engine::Current().clock().playScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
PauseHold Time::HoldWhile(std::function<bool()> holding) {
    return Engine::Current().clock().HoldWhile(std::move(holding));
}
uint64_t Time::frameCount() { return Engine::Current().clock().frameCount(); }
bool Time::inFixedStep() { return Engine::Current().clock().inFixedStep(); }
// A double keeps precision that float loses in long runs: near 100000 seconds neighbouring floats
// lie about 0.008 apart.
double Time::timeAsDouble() { return Engine::Current().clock().time(); }
double Time::realtimeAsDouble() { return Engine::Current().clock().realtimeSinceStartup(); }

int Application::targetFrameRate() { return Engine::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Engine::Current().targetFrameRate = framesPerSecond; }
// Only raises a flag for the code driving the engine; behaviours hear of the end through
// Engine::Quit.
void Application::Quit() { Engine::Current().quitRequested = true; }
bool Application::quitRequested() { return Engine::Current().quitRequested; }
