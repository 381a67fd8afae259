#pragma once

#include <functional>
#include <iosfwd>
#include <optional>

#include "app/AppOptions.h"
#include "app/RunReport.h"

class Scene;

/// One headless run of the game: no window, no sound, fixed 1/60 s frames of real time, as fast
/// as the machine allows, on a fresh temporary store unless `--data-dir` names one. The run
/// itself (script, autopilot, snapshots, when it ends) is a `GameRun`; without `--frames` or
/// `--seconds` it lasts 10 s of game time.
class HeadlessRunner {
public:
    explicit HeadlessRunner(AppOptions options);

    /// Runs to the end; snapshot lines (and, with the autopilot, a final "report" line) go to
    /// `out`, logs to stderr. Returns the exit status: bad script or map 2, internal error 1
    /// (also when game code threw during the run).
    int Run(std::ostream& out);

    /// The books of the run, once `Run` has returned.
    const RunReport& report() const { return report_; }

    /// Called once the game scene is loaded, before the first frame (tests add objects here).
    std::function<void(Scene&)> onLoaded;

private:
    AppOptions options_;
    RunReport report_;
};

/// Runs the game headless as the command line asks, snapshots to `--out` or standard output.
/// Returns the process exit status.
int RunHeadless(const AppOptions& options);
