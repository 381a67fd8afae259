#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Everything the command line can ask of one run of the game.
struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;  // headless: game seconds to run
    std::optional<long> frames;     // frames to run (headless, or the window with --screenshot)
    uint64_t seed = 0;
    std::string dataDir;  // empty: the default data directory (window) or a fresh temp store (headless)
    std::string mapFile = "assets/maps/default.json";
    bool autoplay = false;
    std::string scriptFile;
    std::optional<double> snapshotEvery;
    std::string outFile;  // empty: standard output
    std::string objectsPrefix;
    bool offline = false;       // the device reports no network
    std::string showScreen;     // a frame screen opened at start ("settings", "no-internet")
    bool templateDemo = false;  // the frame's game template instead of the game
    // Window
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string screenshotFile;
};

/// Exit statuses of the program.
enum ExitStatus : int { kExitOk = 0, kExitInternalError = 1, kExitBadInput = 2 };
