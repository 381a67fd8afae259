/*
 * Plays one run to its end: the script is checked first, then the store folder is settled, the
 * engine made and the map prepared, and only then do run and engine take turns frame by frame. The
 * first step that fails returns its exit status and ends the sequence. `RunHeadless` wraps this
 * with the logger and the output stream.
 */
#include "app/HeadlessRunner.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/GameRun.h"
#include "app/TempDataDir.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultSeconds = 10.0;

}  // namespace

HeadlessRunner::HeadlessRunner(AppOptions options) : options_(std::move(options)) {
    options_.headless = true;
    // Either limit given switches the default off: with `--frames 30` alone, `seconds` stays unset
    // and the frame count ends the run.
    if (!options_.frames && !options_.seconds) options_.seconds = kDefaultSeconds;
}

int HeadlessRunner::Run(std::ostream& out) {
    GameRun run(options_, &out);
    run.onLoaded = onLoaded;
    if (const int status = run.LoadScript(); status != kExitOk) return status;

    std::unique_ptr<TempDataDir> tempStore;
    EngineConfig config = run.EngineSettings();
    if (options_.dataDir.empty()) {
        tempStore = std::make_unique<TempDataDir>();
        // The system's temporary folder is the environment's to give (TMPDIR): a bad one is bad input.
        if (tempStore->path().empty()) return kExitBadInput;
        config.dataDir = tempStore->path();
        spdlog::info("no --data-dir: using a fresh temporary store at {} (removed at the end)",
                     tempStore->path().string());
    }

    // The engine goes before the temporary folder it writes into.
    Engine engine(config);
    // Who chose the folder decides the status: a temporary store that fails is an internal error,
    // a named one is bad input.
    if (!engine.prefs().persistent()) {
        if (tempStore) {
            spdlog::error("the temporary store cannot be used: {}", engine.prefs().problem());
            return kExitInternalError;
        }
        spdlog::error("bad --data-dir: {}; nothing played could be saved", engine.prefs().problem());
        return kExitBadInput;
    }
    // The engine gets a pointer into `run`, which is declared earlier and so is destroyed after
    // it.
    engine.input().SetBackend(&run.input());
    if (const int status = run.Prepare(engine); status != kExitOk) return status;
    while (run.BeginFrame(kFrameSeconds)) {
        engine.Frame(kFrameSeconds);
        run.EndFrame();
    }
    const int status = run.Finish();
    // Copied because `run` dies on return. The early returns above leave `report_` untouched.
    report_ = run.report();
    return status;
}

int RunHeadless(const AppOptions& options) {
    // Standard output may carry the snapshots: every log line goes to stderr.
    spdlog::set_default_logger(spdlog::stderr_color_mt("holdout"));
    Log::Init(spdlog::level::info);
    HeadlessRunner runner(options);
    if (options.outFile.empty()) return runner.Run(std::cout);
    // Opened before the game is played, so a path that cannot be written fails at once. Truncating
    // drops the old contents even if the run then fails.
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
