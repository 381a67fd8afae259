#include "app/HeadlessRunner.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <variant>

#include "app/Autopilot.h"
#include "app/Script.h"
#include "app/Snapshot.h"
#include "app/TempDataDir.h"
#include "content/GameScene.h"
#include "game/player/PlayerController.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultSeconds = 10.0;
// Game time that stands still this long in real time (a panel nobody closes) ends a run.
constexpr double kStallSeconds = 600.0;

void SetPref(PrefStore& store, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

void Teleport(const ScriptEvent& event, Scene& scene) {
    PlayerController* hero = PlayerController::instance.get();
    Rigidbody* body = hero ? hero->rb.get() : nullptr;
    if (!body) {
        spdlog::warn("script: no hero to teleport at {:.3f} s", event.t);
        return;
    }
    glm::vec3 to(event.x, body->position().y, event.z);
    if (!event.to.empty()) {
        const GameObject* target = scene.FindByName(event.to, true);
        if (!target) {
            spdlog::warn("script: the object \"{}\" to teleport to is gone at {:.3f} s", event.to, event.t);
            return;
        }
        to = glm::vec3(target->position().x, body->position().y, target->position().z);
    }
    body->SetPosition(to);
}

// Hands a pointer, key or teleport event to the game.
void Apply(const ScriptEvent& event, ScriptedInput& input, Scene& scene) {
    switch (event.kind) {
        case ScriptEvent::Kind::Press:
            input.Press(event.x, event.y);
            break;
        case ScriptEvent::Kind::Drag:
            input.Drag(event.x, event.y);
            break;
        case ScriptEvent::Kind::Release:
            input.Release();
            break;
        case ScriptEvent::Kind::Tap:
            input.Tap(event.x, event.y);
            break;
        case ScriptEvent::Kind::Key:
            input.Key(event.key);
            break;
        case ScriptEvent::Kind::Teleport:
            Teleport(event, scene);
            break;
        case ScriptEvent::Kind::Snapshot:
        case ScriptEvent::Kind::Quit:
            break;  // the run's own business
    }
}

// Every teleport target must exist in the loaded scene; the first that does not is named.
std::string CheckTeleportTargets(const Script& script, const Scene& scene, const std::string& source) {
    for (size_t i = 0; i < script.events.size(); ++i) {
        const ScriptEvent& event = script.events[i];
        if (event.kind != ScriptEvent::Kind::Teleport || event.to.empty()) continue;
        if (!scene.FindByName(event.to, true)) {
            return source + ": event " + std::to_string(i) + " (teleport): no object named \"" + event.to + "\"";
        }
    }
    return {};
}

}  // namespace

HeadlessRunner::HeadlessRunner(AppOptions options) : options_(std::move(options)) {}

int HeadlessRunner::Run(std::ostream& out) {
    Script script;
    if (!options_.scriptFile.empty()) {
        if (const std::string error = Script::Load(options_.scriptFile, script); !error.empty()) {
            spdlog::error("bad script: {}", error);
            return kExitBadInput;
        }
    }

    std::unique_ptr<TempDataDir> tempStore;
    EngineConfig config;
    config.seed = options_.seed;
    config.dataDir = options_.dataDir;
    if (options_.dataDir.empty()) {
        tempStore = std::make_unique<TempDataDir>();
        if (tempStore->path().empty()) return kExitInternalError;
        config.dataDir = tempStore->path();
        spdlog::info("no --data-dir: using a fresh temporary store at {} (removed at the end)",
                     tempStore->path().string());
    }

    // The engine goes before the temporary folder it writes into.
    Engine engine(config);
    if (!engine.prefs().persistent()) {
        if (tempStore) {
            spdlog::error("the temporary store cannot be used: {}", engine.prefs().problem());
            return kExitInternalError;
        }
        spdlog::error("bad --data-dir: {}; nothing played could be saved", engine.prefs().problem());
        return kExitBadInput;
    }
    if (const std::string error = GameScene::Register(engine.scenes(), options_.mapFile); !error.empty()) {
        spdlog::error("bad map: {}", error);
        return kExitBadInput;
    }
    ScriptedInput input;
    engine.input().SetBackend(&input);
    for (const auto& [key, value] : script.prefs) SetPref(engine.prefs(), key, value);
    if (!engine.scenes().LoadNow(GameScene::kName)) return kExitInternalError;
    if (const std::string error = CheckTeleportTargets(script, engine.scenes().active(), options_.scriptFile);
        !error.empty()) {
        spdlog::error("bad script: {}", error);
        return kExitBadInput;
    }

    std::optional<Autopilot> autopilot;
    if (options_.autoplay) autopilot.emplace(input);
    const Clock& clock = engine.clock();
    uint64_t writtenFrame = 0;  // the frame of the last snapshot, so the end does not repeat it
    const auto write = [&] {
        out << Snapshot::Line(Snapshot::Capture(engine, options_.objectsPrefix)) << '\n';
        writtenFrame = clock.frameCount();
    };
    const double seconds = options_.seconds.value_or(kDefaultSeconds);
    double nextSnapshot = options_.snapshotEvery.value_or(0.0);
    double lastGameTime = 0.0;
    long lastAdvanceFrame = 0;
    size_t nextEvent = 0;
    bool quit = false;

    for (long frame = 0;; ++frame) {
        if (options_.frames ? frame >= *options_.frames : clock.time() + 1e-9 >= seconds) break;
        if (quit || engine.quitRequested) break;
        if (static_cast<double>(frame - lastAdvanceFrame) * kFrameSeconds > kStallSeconds) {
            spdlog::warn("game time stood still for {} s of real time at {:.2f} s; ending the run", kStallSeconds,
                         clock.time());
            break;
        }

        // Events due by this frame, in real frame time since the load (so they run while frozen).
        const double now = static_cast<double>(frame) * kFrameSeconds + 1e-9;
        bool snapshotAfter = false;
        for (; nextEvent < script.events.size() && script.events[nextEvent].t <= now; ++nextEvent) {
            const ScriptEvent& event = script.events[nextEvent];
            if (event.kind == ScriptEvent::Kind::Snapshot) {
                snapshotAfter = true;
            } else if (event.kind == ScriptEvent::Kind::Quit) {
                quit = true;
            } else {
                Apply(event, input, engine.scenes().active());
            }
        }
        if (quit) break;
        if (autopilot) autopilot->Step();

        engine.Frame(kFrameSeconds);
        report_.Observe(clock.time());
        if (clock.time() > lastGameTime) {
            lastGameTime = clock.time();
            lastAdvanceFrame = frame;
        }
        const bool periodic = options_.snapshotEvery && clock.time() + 1e-9 >= nextSnapshot;
        if (periodic) {
            while (nextSnapshot <= clock.time() + 1e-9) nextSnapshot += *options_.snapshotEvery;
        }
        if (snapshotAfter || periodic) write();
    }

    engine.Quit();
    if (writtenFrame != clock.frameCount() || clock.frameCount() == 0) write();
    if (autopilot) {
        out << report_.ToJson().dump() << '\n';
        spdlog::info("autopilot report after {:.1f} s of game time:\n{}", clock.time(), report_.ToText());
    }
    out.flush();
    spdlog::info("ran {} frames ({:.1f} s of game time)", clock.frameCount(), clock.time());
    return kExitOk;
}

int RunHeadless(const AppOptions& options) {
    // Standard output may carry the snapshots: every log line goes to stderr.
    spdlog::set_default_logger(spdlog::stderr_color_mt("holdout"));
    Log::Init(spdlog::level::info);
    HeadlessRunner runner(options);
    if (options.outFile.empty()) return runner.Run(std::cout);
    std::ofstream out(options.outFile, std::ios::binary | std::ios::trunc);
    if (!out) {
        spdlog::error("bad --out: cannot write {}", options.outFile);
        return kExitBadInput;
    }
    const int status = runner.Run(out);
    if (!out) {
        spdlog::error("could not write all snapshots to {}", options.outFile);
        return kExitInternalError;
    }
    return status;
}
