#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/AppOptions.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Object.h"

class Engine;
class GameRun;
class GlRenderer;
class ScriptedWindowInput;
class SdlInput;

/// The game in a window: SDL for the window, input and pacing, OpenGL for the picture, OpenAL for
/// the sound, with the synthesised music loop. The run itself (map, script, autopilot, snapshots
/// to `--out`, when it ends) is a `GameRun`, as in a headless run. A run with an end (`--frames`,
/// `--seconds`, `--screenshot-at`) goes as fast as it can with fixed 1/60 s frames, so that it
/// plays the same game as headless whatever the machine; otherwise the game's frame rate paces it
/// until the window is closed.
class WindowFrontEnd {
public:
    /// An empty `dataDir` keeps the store in memory (tests, benchmarks).
    explicit WindowFrontEnd(AppOptions options);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    /// Opens the window, GL and sound and loads the scene; false (logged) when the window, GL,
    /// the script, the map or `--out` cannot start.
    bool Start();
    /// Runs to the end (window closed, the game quits, or the run's end); the process exit code.
    /// Starts first when `Start` has not been called.
    int Run();
    /// One engine frame of `seconds`, drawn, saved to `screenshot` when one is given and to the
    /// `--screenshot-at` pictures that are due, and shown. False when a picture could not be
    /// written. After a successful `Start` only.
    bool Step(double seconds, const std::filesystem::path& screenshot = {});
    /// Brings up to `count` pooled zombies into play the way the wave spawner does; the number
    /// brought. For benchmarks and demonstrations.
    int SpawnZombies(int count);

    Engine& engine() { return *engine_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    bool SaveScreenshot(const std::filesystem::path& path) const;
    /// Saves the `--screenshot-at` pictures whose game time has come; false when one failed.
    bool SaveDueScreenshots();
    /// Keeps the banner in step with the reasons why nothing is saved, as they come and go.
    void ShowWhySavingIsOff();
    /// The music loop, on an object that outlives scene loads.
    void StartMusic();

    AppOptions options_;
    int startStatus_ = kExitOk;
    std::string savingOffReasons_;  // what the banner shows
    size_t nextShot_ = 0;           // the next of `options_.screenshotAt`
    std::ofstream snapshots_;
    // Declared in the order of need, so they are torn down engine first, window last.
    SdlWindow window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<GameRun> run_;
    std::unique_ptr<ScriptedWindowInput> scriptedInput_;
    std::unique_ptr<Engine> engine_;
    FramePacer pacer_;
};
