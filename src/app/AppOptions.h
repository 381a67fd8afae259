#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Everything the command line can ask of one run of the game.
struct AppOptions {
    static constexpr int64_t kDefaultStartTime = 1767225600;  // 2026-01-01 00:00:00 UTC

    bool headless = false;
    std::optional<double> seconds;  // game seconds to run
    std::optional<long> frames;     // frames to run
    uint64_t seed = 0;
    std::string dataDir;    // empty: the default data directory (window) or a fresh temp store (headless)
    std::string mapFile;    // empty: the default map of `assetsDir`
    std::string assetsDir;  // empty: "assets" in the current directory
    bool autoplay = false;
    std::string scriptFile;
    std::optional<double> snapshotEvery;
    std::string outFile;  // empty: standard output (headless), no snapshots (window)
    std::string objectsPrefix;
    // The calendar moment (seconds since 1970, UTC) at which a replayable run starts: headless runs
    // and window runs played by a script or the autopilot keep their own calendar from there.
    int64_t startTime = kDefaultStartTime;
    bool offline = false;          // the device reports no network
    std::optional<double> adFill;  // the ad network's fill rate, 0 to 1, over the deployment's
    std::string showScreen;        // a frame screen opened at start ("settings", "no-internet")
    bool templateDemo = false;     // the frame's game template instead of the game
    // Window
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string screenshotFile;        // after --frames, or the pattern of --screenshot-at's names
    std::vector<double> screenshotAt;  // game times of pictures, ascending

    /// Whether a person plays this run: a window that neither the autopilot nor a script drives.
    /// Such a run draws its own seed, keeps the real calendar and lets full-screen ads wait for
    /// their close button; every other run is a replay.
    bool PersonPlays() const { return !headless && !autoplay && scriptFile.empty(); }
};

/// Exit statuses of the program.
enum ExitStatus : int { kExitOk = 0, kExitInternalError = 1, kExitBadInput = 2, kExitBySignal = 128 };
