#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Everything the command line can ask of one run of the game.
struct AppOptions {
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
    bool offline = false;          // the device reports no network
    std::optional<double> adFill;  // the ad network's fill rate, 0 to 1, over the deployment's
    std::string showScreen;        // a frame screen opened at start ("settings", "no-internet")
    // Window
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string screenshotFile;        // after --frames, or the pattern of --screenshot-at's names
    std::vector<double> screenshotAt;  // game times of pictures, ascending
};

/// Exit statuses of the program.
enum ExitStatus : int { kExitOk = 0, kExitInternalError = 1, kExitBadInput = 2 };
