#pragma once

#include <functional>
#include <iosfwd>
#include <optional>

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "app/Script.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"

class Engine;
class Scene;

/// One run of the game on an engine that its front end owns: the map, the script's store values
/// and timed inputs, the autopilot, the snapshots and the run's books. The headless runner and
/// the window share it, so that a script or the autopilot plays the same game in both.
///
/// A front end calls `LoadScript`, makes its engine, `Prepare`s, then around every engine frame
/// `BeginFrame` and `EndFrame`, and `Finish` at the end. The run ends after `--frames` frames or
/// `--seconds` of game time (never, when neither is given), at a script's `quit`, when the game
/// asks to quit, or when game time has stood still for 10 minutes of real time.
class GameRun {
public:
    /// `snapshots` receives the snapshot lines and the autopilot's report; null writes none. It
    /// must outlive this.
    GameRun(AppOptions options, std::ostream* snapshots);
    /// Gives the device's calendar back to the system clock.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Reads and checks the script, before anything else starts. Logs the fault and returns the
    /// exit status (`kExitOk` when fine).
    int LoadScript();
    /// Registers and loads the map into `engine` (which must outlive this), the script's store
    /// values set first, and checks the script's teleport targets against the scene. Logs the
    /// fault and returns the exit status (`kExitOk` when fine).
    int Prepare(Engine& engine);

    /// The engine this run plays on: its seed, store and assets, and the device as the command
    /// line and the player set it.
    EngineConfig EngineSettings() const;
    /// Whether the script or the autopilot plays: then `input` must feed the engine.
    bool drivesInput() const { return autoplay_ || !script_.events.empty(); }
    /// Whether the run must give the same bytes every time: headless, or played by a script or the
    /// autopilot. Such a run keeps its own calendar, from `--start-time` on by its frame times, so
    /// the dates and timestamps it stores do not depend on when it was run.
    bool replayable() const { return !options_.PersonPlays(); }
    /// The scripted finger and keys of this run, in pixels of the 1080 x 1920 reference screen.
    ScriptedInput& input() { return input_; }

    /// Before an engine frame that follows `realSeconds` after the previous one: hands over the
    /// events that are due and lets the autopilot decide. False when the run is over (the frame
    /// is not to be run).
    bool BeginFrame(double realSeconds);
    /// After the engine frame: the books, and the snapshots that are due.
    void EndFrame();
    /// Tells the engine the app ends, writes the last snapshot and the autopilot's report. Returns
    /// the run's exit status: `kExitInternalError` (and says so) when game code threw during it.
    int Finish();

    const RunReport& report() const { return report_; }

    /// Called by `Prepare` once the game scene is loaded, before the first frame (tests add
    /// objects here).
    std::function<void(Scene&)> onLoaded;

private:
    void WriteSnapshot();
    /// Moves the run's own calendar to the start moment plus the real frame time so far.
    void SetCalendar() const;

    AppOptions options_;
    std::ostream* snapshots_;
    Script script_;
    bool autoplay_;
    ScriptedInput input_;
    std::optional<Autopilot> autopilot_;
    Engine* engine_ = nullptr;
    RunReport report_;

    long frame_ = 0;        // frames begun
    double elapsed_ = 0.0;  // real frame time since the scene loaded
    size_t nextEvent_ = 0;
    bool snapshotAfter_ = false;  // a `snapshot` event is due after this frame
    double nextSnapshot_ = 0.0;
    double lastGameTime_ = 0.0;
    double lastAdvance_ = 0.0;   // `elapsed_` when game time last moved
    uint64_t writtenFrame_ = 0;  // the frame of the last snapshot, so the end does not repeat it
};
