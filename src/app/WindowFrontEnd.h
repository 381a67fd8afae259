#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Object.h"

struct AppOptions;
class Engine;
class GlRenderer;
class SdlInput;
class AudioSource;

/// What a window run is asked to do.
struct WindowRunOptions {
    WindowConfig window;
    /// Frames to run before ending, each 1/60 s of game time; negative runs at the game's frame
    /// rate until the window is closed.
    long frames = -1;
    /// Written after the last of `frames` when not empty.
    std::filesystem::path screenshot;
    uint64_t seed = 0;
    /// Where the saved progress lives; empty keeps it in memory (tests, benchmarks).
    std::filesystem::path dataDir;
    std::filesystem::path mapFile = "assets/maps/default.json";
};

/// The game in a window: SDL for the window, input and pacing, OpenGL for the picture, OpenAL for
/// the sound, with the synthesised music loop. Loads the game scene, or a small demo scene of shapes and a HUD when the
/// map does not load, and runs the engine one frame per displayed frame.
class WindowFrontEnd {
public:
    explicit WindowFrontEnd(WindowRunOptions options);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    /// The window options of the command line.
    static WindowRunOptions OptionsFrom(const AppOptions& options);

    /// Opens the window, GL and sound and loads the scene; false (logged) when the window or GL
    /// cannot start.
    bool Start();
    /// Runs to the end (window closed, the game quits, or `frames` done); the process exit code.
    /// Starts first when `Start` has not been called.
    int Run();
    /// One engine frame of `seconds`, drawn, saved to `screenshot` when one is given, and shown.
    /// False when the screenshot could not be written. After a successful `Start` only.
    bool Step(double seconds, const std::filesystem::path& screenshot = {});
    /// Brings up to `count` pooled zombies into play the way the wave spawner does; the number
    /// brought. For benchmarks and demonstrations.
    int SpawnZombies(int count);

    Engine& engine() { return *engine_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    bool SaveScreenshot(const std::filesystem::path& path) const;
    /// The music loop, on an object that outlives scene loads.
    void StartMusic();

    WindowRunOptions options_;
    // Declared in the order of need, so they are torn down engine first, window last.
    SdlWindow window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<Engine> engine_;
    FramePacer pacer_;
    Ref<AudioSource> music_;
};
