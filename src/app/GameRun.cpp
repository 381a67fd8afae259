/*
 * Runs one session of the game around an engine handed to it: `Prepare` loads the scene,
 * `BeginFrame` and `EndFrame` bracket each engine frame, and `Finish` quits the engine and turns
 * what happened into an exit status. Two times run side by side: `elapsed_`, the sum of real frame
 * times, decides when script events fall due, while the engine's clock, which can stand still,
 * decides the time limit and periodic snapshots. `LoadScript` has to come before `Prepare`, which
 * uses the script's prefs and teleport targets, and `Prepare` before the frame methods and
 * `Finish`, which use the engine pointer it sets.
 */
#include "app/GameRun.h"

#include <chrono>
#include <cstring>

#include <spdlog/spdlog.h>
#include <ostream>
#include <variant>

#include "app/AssetsDir.h"
#include "app/Snapshot.h"
#include "content/GameScene.h"
#include "game/player/PlayerController.h"
#include "platform/Engine.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"

namespace {

// Game time that stands still this long in real time (a panel nobody closes) ends a run.
constexpr double kStallSeconds = 600.0;
// Times are sums of frame times: a due time this close counts as reached.
constexpr double kTimeSlack = 1e-9;

// The last branch takes the value to be a string; `std::get` throws for anything else, so a type
// added to `PrefValue` needs its own branch here.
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
    // The script places the hero in the ground plane only: his height stays that of his body,
    // whether the place comes from coordinates or from a named object, which takes precedence.
    glm::vec3 to(event.x, body->position().y, event.z);
    if (!event.to.empty()) {
        // `CheckTeleportTargets` found this name at load, but the object may have been destroyed
        // during play, so it is looked up again and a miss only skips the event.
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
        // A teleport without a name goes to coordinates and needs no target. The number in the
        // error is the event's index in `script.events`, counted from 0.
        if (event.kind != ScriptEvent::Kind::Teleport || event.to.empty()) continue;
        if (!scene.FindByName(event.to, true)) {
            return source + ": event " + std::to_string(i) + " (teleport): no object named \"" + event.to + "\"";
        }
    }
    return {};
}

}  // namespace

// The later initialisers read `options_`, not the moved-from parameter, so the class must declare
// `options_` before `autoplay_` and `nextSnapshot_`. With an interval of 5 the first periodic
// snapshot is due at 5 s, not at 0.
GameRun::GameRun(AppOptions options, std::ostream* snapshots)
    : options_(std::move(options)),
      snapshots_(snapshots),
      autoplay_(options_.autoplay),
      nextSnapshot_(options_.snapshotEvery.value_or(0.0)) {}

int GameRun::LoadScript() {
    if (options_.scriptFile.empty()) return kExitOk;
    if (const std::string error = Script::Load(options_.scriptFile, script_); !error.empty()) {
        spdlog::error("bad script: {}", error);
        return kExitBadInput;
    }
    return kExitOk;
}

GameRun::~GameRun() {
    // The pin is static state that would outlast this object, so it is undone here under the same
    // condition `SetCalendar` sets it.
    if (replayable()) WallClock::Pin(std::nullopt);
}

EngineConfig GameRun::EngineSettings() const {
    EngineConfig config;
    config.seed = options_.seed;
    config.dataDir = options_.dataDir;
    if (!options_.assetsDir.empty()) config.assetsDir = options_.assetsDir;
    config.device = {
        .offline = options_.offline, .adFillRate = options_.adFill, .viewerPresent = options_.PersonPlays()};
    return config;
}

int GameRun::Prepare(Engine& engine) {
    engine_ = &engine;
    // Pinned before anything loads, so that code reading the wall clock during the load already
    // gets the start time.
    SetCalendar();
    const std::filesystem::path map = options_.mapFile.empty()
                                          ? DefaultMap(options_.assetsDir.empty() ? "assets" : options_.assetsDir)
                                          : std::filesystem::path(options_.mapFile);
    if (options_.templateDemo) {
        GameScene::RegisterTemplateDemo(engine.scenes(), options_.showScreen);
    } else if (const std::string error = GameScene::Register(engine.scenes(), map, options_.showScreen);
               !error.empty()) {
        spdlog::error("bad map: {}", error);
        return kExitBadInput;
    }
    // Stored before the scene loads, so that objects reading prefs as they come to life find the
    // script's values.
    for (const auto& [key, value] : script_.prefs) SetPref(engine.prefs(), key, value);
    if (!engine.scenes().LoadNow(GameScene::kName)) return kExitInternalError;
    // The callback runs before the teleport check, which therefore judges the scene as the
    // callback leaves it.
    if (onLoaded) onLoaded(engine.scenes().active());
    if (const std::string error = CheckTeleportTargets(script_, engine.scenes().active(), options_.scriptFile);
        !error.empty()) {
        spdlog::error("bad script: {}", error);
        return kExitBadInput;
    }
    if (autoplay_) autopilot_.emplace(input_);
    return kExitOk;
}

// Returns false when the run is to end. Otherwise script input goes in first, then the
// autopilot's, and only then do the counters move on.
bool GameRun::BeginFrame(double realSeconds) {
    const Clock& clock = engine_->clock();
    // `frame_` counts the frames already begun: with a limit of 3, three calls pass and the fourth
    // returns false.
    if (options_.frames && frame_ >= *options_.frames) return false;
    if (options_.seconds && clock.time() + kTimeSlack >= *options_.seconds) return false;
    if (engine_->quitRequested || QuitSignals::Received() != 0) return false;
    if (elapsed_ - lastAdvance_ > kStallSeconds) {
        spdlog::warn("game time stood still for {} s of real time at {:.2f} s; ending the run", kStallSeconds,
                     clock.time());
        return false;
    }

    // Events due by this frame, in real frame time since the load (so they run while frozen).
    snapshotAfter_ = false;
    // Stops at the first event not yet due, so events must be in order of time. `elapsed_` does
    // not yet include the coming frame: with frames of 0.5 s, an event at 0.7 s is applied before
    // the third, at 1.0 s.
    for (; nextEvent_ < script_.events.size() && script_.events[nextEvent_].t <= elapsed_ + kTimeSlack; ++nextEvent_) {
        const ScriptEvent& event = script_.events[nextEvent_];
        if (event.kind == ScriptEvent::Kind::Snapshot) {
            snapshotAfter_ = true;
        } else if (event.kind == ScriptEvent::Kind::Quit) {
            // Events listed after a quit are not applied, even those due at the same time.
            return false;
        } else {
            Apply(event, input_, engine_->scenes().active());
        }
    }
    if (autopilot_) autopilot_->Step();
    ++frame_;
    elapsed_ += realSeconds;
    SetCalendar();
    return true;
}

void GameRun::SetCalendar() const {
    if (!replayable()) return;
    const auto sinceStart =
        std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(elapsed_));
    // With a start time of 1000 s and 2.5 s elapsed the clock is pinned at 1002.5 s. It follows
    // real frame time, so the calendar moves on while the game is frozen.
    WallClock::Pin(WallClock::TimePoint(std::chrono::seconds(options_.startTime)) + sinceStart);
}

void GameRun::EndFrame() {
    const Clock& clock = engine_->clock();
    report_.Observe(clock.time());
    // Notes when game time last moved, which is what the stall check in `BeginFrame` measures
    // from.
    if (clock.time() > lastGameTime_) {
        lastGameTime_ = clock.time();
        lastAdvance_ = elapsed_;
    }
    const bool periodic = options_.snapshotEvery && clock.time() + kTimeSlack >= nextSnapshot_;
    // Skips the times a long frame jumped over, so it yields one snapshot: at an interval of 0.5
    // with 0.5 due, a frame ending at 1.7 moves the next to 2.0. The interval must be above zero
    // for the loop to end.
    if (periodic) {
        while (nextSnapshot_ <= clock.time() + kTimeSlack) nextSnapshot_ += *options_.snapshotEvery;
    }
    if (snapshotAfter_ || periodic) WriteSnapshot();
}

int GameRun::Finish() {
    const Clock& clock = engine_->clock();
    engine_->Quit();
    // Writes the closing state unless this frame already has its snapshot. The test for zero makes
    // a run that ended before its first frame write one too, whatever `writtenFrame_` starts as.
    if (writtenFrame_ != clock.frameCount() || clock.frameCount() == 0) WriteSnapshot();
    if (autopilot_) {
        if (snapshots_) *snapshots_ << report_.ToJson().dump() << '\n';
        spdlog::info("autopilot report after {:.1f} s of game time:\n{}", clock.time(), report_.ToText());
    }
    if (snapshots_) snapshots_->flush();
    spdlog::info("ran {} frames ({:.1f} s of game time)", clock.frameCount(), clock.time());
    // Later checks overwrite the status of earlier ones: a run ended by a signal returns the
    // signal's status even after frame errors or a failed save, which are still logged.
    int status = kExitOk;
    if (engine_->frameErrors() > 0) {
        spdlog::error("the game threw {} time(s) during the run; see the errors above", engine_->frameErrors());
        status = kExitInternalError;
    }
    if (const PrefStore& store = engine_->prefs(); !store.saveError().empty()) {
        spdlog::error("the progress of this run could not all be saved: {} ({})", store.Unsaved(), store.saveError());
        status = kExitInternalError;
    }
    // Ended by a signal, the way a shell tells it: 128 + its number.
    if (const int signal = QuitSignals::Received(); signal != 0) {
        spdlog::warn("the run was ended by signal {} ({})", signal, strsignal(signal));
        status = kExitBySignal + signal;
    }
    return status;
}

void GameRun::WriteSnapshot() {
    if (!snapshots_) return;
    nlohmann::ordered_json snapshot = Snapshot::Capture(*engine_, options_.objectsPrefix);
    // The autopilot's books so far, so that a series of snapshots shows the run unfold.
    if (autopilot_) {
        snapshot["books"] = RunReport::ToJson(report_.total());
        snapshot["autopilot"] = autopilot_->goal();
    }
    *snapshots_ << Snapshot::Line(snapshot) << '\n';
    // Lets `Finish` see that this frame is already written and not repeat it.
    writtenFrame_ = engine_->clock().frameCount();
}
