// Holdout's entry point: parses the command line and hands the run to the window front end or to
// the headless runner.
#include <fmt/core.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AssetsDir.h"
#include "app/HeadlessRunner.h"
#include "app/OptionChecks.h"
#include "app/WindowFrontEnd.h"
#include "content/FrameRootPrefab.h"
#include "content/GameVersion.h"
#include "platform/core/QuitSignals.h"
#include "platform/prefs/DefaultDataDir.h"

namespace {

// Ties each option to a field of `options`, which is filled only when `app` parses; `options` must
// therefore still exist then. A value that fails its check surfaces as a `ParseError` from the
// parse, not here.
void DefineOptions(CLI::App& app, AppOptions& options) {
    app.set_version_flag("--version", std::string("holdout ") + GameVersion());
    app.add_flag("--headless", options.headless, "Run without window or sound, at fixed 1/60 s frames");
    // The handle is kept so that `--frames` can exclude this option: giving both is a parse error.
    auto* seconds = app.add_option("--seconds", options.seconds, "Game seconds to run")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", options.frames, "Frames to run")->check(CLI::NonNegativeNumber)->excludes(seconds);
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--start-time", options.startTime,
                   "Calendar time (seconds since 1970, UTC) at which a headless, scripted or autopiloted run starts")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "Where the saved progress lives");
    app.add_option("--map", options.mapFile, "The map to play (default: the installed default map)");
    app.add_flag("--autoplay", options.autoplay, "Let the autopilot play");
    app.add_option("--script", options.scriptFile, "A JSON script of timed inputs");
    // Zero is refused, as an interval has to move time forward.
    app.add_option("--snapshot-every", options.snapshotEvery, "Write a state snapshot every S game seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--out", options.outFile, "Where snapshots go (headless: standard output by default)");
    app.add_option("--objects", options.objectsPrefix, "List objects whose name starts with this in snapshots");
    app.add_flag("--offline", options.offline, "Play as if the device had no network");
    app.add_flag("--template-demo", options.templateDemo, "Show the frame's level-based game template");
    app.add_option("--ad-fill", options.adFill, "Share of ad requests the simulated ad network fills (0 to 1)")
        ->check(CLI::Range(0.0, 1.0));
    // The accepted names come from `kScreens`, while the help text spells them out by hand: a new
    // screen needs both.
    app.add_option(
           "--show", options.showScreen,
           "Open a frame screen at start (settings, no-internet, interstitial, rewarded, consent-1 to 3, ad-debugger)")
        ->check(CLI::IsMember(
            std::vector<std::string>(std::begin(FrameRootPrefab::kScreens), std::end(FrameRootPrefab::kScreens))));
    app.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
    app.add_option("--screenshot", options.screenshotFile,
                   "Save a PNG after --frames frames, then exit; with --screenshot-at, the pattern of the names");
    // The comma lets one argument carry several times: "5,10.5" gives two entries, each checked on
    // its own.
    app.add_option("--screenshot-at", options.screenshotAt,
                   "Save PNGs at these game times (FILE-T.png), then exit after the last")
        ->delimiter(',')
        ->check(CLI::NonNegativeNumber);
}

}  // namespace

int main(int argc, char** argv) {
    // Installed first, so that the handlers are in place before any of the run is set up.
    QuitSignals::Install();
    AppOptions options;
    CLI::App app{"Holdout: defend the base against endless waves of zombies."};
    DefineOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for `--help` and `--version`; `exit` prints the fitting text and
        // returns 0 for those. Its various error codes all become the one bad-input code.
        return app.exit(error) == 0 ? kExitOk : kExitBadInput;
    }
    // Takes `app` as well as the values, because only the parser knows which options were really
    // given.
    if (const std::string error = OptionChecks::CheckFrontEnd(app, options); !error.empty()) {
        std::cerr << error << "\nRun with --help for more information.\n";
        return kExitBadInput;
    }
    options.assetsDir = FindAssetsDir().string();
    if (options.assetsDir.empty()) {
        std::cerr << "cannot find the game's assets; looked in:";
        for (const auto& dir : AssetsDirCandidates()) std::cerr << ' ' << dir.string();
        std::cerr << '\n';
        return kExitBadInput;
    }
    // An explicit folder wins; otherwise a headless run has none and a window run takes the
    // default. The result serves the check below only: `options.dataDir` stays as the user gave it
    // for now.
    const std::filesystem::path storeDir = options.dataDir.empty()
                                               ? (options.headless ? std::filesystem::path() : DefaultDataDir())
                                               : std::filesystem::path(options.dataDir);
    if (const std::string error = OptionChecks::Check(options, storeDir); !error.empty()) {
        fmt::print(stderr, "bad option: {}\n", error);
        return kExitBadInput;
    }
    // To stderr like the option errors above: standard output may carry the snapshots.
    if (const std::string warning = OptionChecks::ClampStartTime(options); !warning.empty())
        fmt::print(stderr, "warning: {}\n", warning);
    // Exceptions from either kind of run end up as a logged message and an exit code instead of
    // ending the process abruptly.
    try {
        // Leaves before the two steps below, so a headless run keeps an empty `dataDir` if none
        // was given, and a seed that is not drawn at random.
        if (options.headless) return RunHeadless(options);
        // This can still be empty when no default folder is found; the game then starts all the
        // same, and the banner in the window gives the reason.
        if (options.dataDir.empty()) options.dataDir = DefaultDataDir().string();
        // A player's game is not a replay: without --seed, or a script or the autopilot to repeat,
        // each start draws its own seed, and with it each install its own A/B group.
        if (app.count("--seed") == 0 && options.PersonPlays()) {
            // The test above counts uses of the option and does not look at its value, so an
            // explicit `--seed 0` is kept like any other.
            options.seed = std::random_device{}();
        }
        return WindowFrontEnd(options).Run();
    } catch (const std::exception& error) {
        spdlog::critical("internal error: {}", error.what());
        return kExitInternalError;
    }
}
