/*
 * Builds the windowed game and drives its frame loop. `Start` brings the parts up in order of
 * need: snapshot file and script, window, renderer, input, engine, then the links between them and
 * the scene. `Run` repeats begin, step and end of a frame until the window, the run or a failed
 * picture stops it, and turns the outcome into an exit code. `startStatus_` is set before each
 * stage to the code its failure means, so an early return needs only false.
 */
#include "app/WindowFrontEnd.h"

#include <spdlog/spdlog.h>
#include <chrono>
#include <ctime>

#include "app/GameRun.h"
#include "app/GroundImages.h"
#include "app/PooledZombies.h"
#include "app/ScriptedWindowInput.h"
#include "app/UnsavedNotice.h"
#include "content/FrameRootPrefab.h"
#include "frame/OVManager.h"
#include "frame/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/al/AlAudio.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PngWriter.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;  // real time of each frame of a run with an end
constexpr int kDefaultFrameRate = 60;       // when the game asks for none
constexpr float kMusicVolume = 0.3f;        // under the effects

// Relative, with the local time to the second, so the picture lands in the working directory.
std::filesystem::path TimestampedName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "holdout-%Y%m%d-%H%M%S.png", &local);
    return name;
}

// The picture at game time `t` of a `--screenshot-at` run: "shot.png" at 30 s is "shot-30.png".
std::filesystem::path AtTimeName(const std::filesystem::path& pattern, double t) {
    const std::filesystem::path base = pattern.empty() ? std::filesystem::path("holdout.png") : pattern;
    const std::string extension = base.has_extension() ? base.extension().string() : std::string(".png");
    // The time goes between stem and extension: "out/shot" at 2.5 gives "out/shot-2.5.png", and no
    // pattern at 5 gives "holdout-5.png".
    return base.parent_path() / fmt::format("{}-{}{}", base.stem().string(), t, extension);
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(AppOptions options) : options_(std::move(options)) {
    // A run that saves pictures at given times ends after the last, unless told otherwise.
    if (!options_.screenshotAt.empty() && !options_.frames && !options_.seconds) {
        // The back is the latest time only in an ascending list; `SaveDueScreenshots` relies on
        // the same order.
        options_.seconds = options_.screenshotAt.back();
    }
}

WindowFrontEnd::~WindowFrontEnd() {
    // There is no engine if `Start` was not called or failed before making one.
    if (!engine_) return;
    // The engine holds plain pointers to the renderer and input owned here, so they are unhooked
    // before the members go. The sound device was moved into the engine and needs no such step.
    engine_->SetRenderer(nullptr);
    engine_->input().SetBackend(nullptr);
}

bool WindowFrontEnd::Start() {
    // Once an engine exists, a repeated call builds nothing and reports how the first one ended.
    if (engine_) return startStatus_ == kExitOk;
    startStatus_ = kExitBadInput;
    std::ostream* snapshots = nullptr;
    if (!options_.outFile.empty()) {
        snapshots_.open(options_.outFile, std::ios::binary | std::ios::trunc);
        if (!snapshots_) {
            spdlog::error("bad --out: cannot write {}", options_.outFile);
            return false;
        }
        snapshots = &snapshots_;
    }
    // `snapshots` is null without `--out`. Otherwise it points at a member declared before `run_`,
    // which therefore outlives it.
    run_ = std::make_unique<GameRun>(options_, snapshots);
    if (run_->LoadScript() != kExitOk) return false;

    // From here a failure is the machine's, not the caller's, until the store check below sets the
    // code back.
    startStatus_ = kExitInternalError;
    if (!window_.Open({options_.width, options_.height, options_.fullscreen})) return false;
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init() || !renderer_->SetGroundTextures(GroundImages::All())) return false;
    input_ = std::make_unique<SdlInput>(window_);

    engine_ = std::make_unique<Engine>(run_->EngineSettings());
    if (engine_->prefs().inUse()) {
        // Two games on one store would overwrite each other's progress.
        spdlog::error("bad --data-dir: {}", engine_->prefs().problem());
        startStatus_ = kExitBadInput;
        return false;
    }
    if (run_->drivesInput()) {
        scriptedInput_ = std::make_unique<ScriptedWindowInput>(*input_, run_->input());
        engine_->input().SetBackend(scriptedInput_.get());
    } else {
        engine_->input().SetBackend(input_.get());
    }
    // Sound is optional: with no device the start goes on.
    if (auto device = AlAudio::Open()) engine_->audio().SetBackend(std::move(device));
    engine_->SetRenderer(renderer_.get());

    startStatus_ = run_->Prepare(*engine_);
    if (startStatus_ != kExitOk) return false;
    ShowWhySavingIsOff();
    StartMusic();
    return true;
}

void WindowFrontEnd::StartMusic() {
    // The frame's sound service plays it, behind the player's music switch and around full-screen ads.
    Orvane::Playkit::OVManager* frame = Orvane::Playkit::OVManager::instance.get();
    if (frame && frame->soundManager) frame->soundManager->PlayMusic(FrameRootPrefab::kGameMusic, kMusicVolume);
}

bool WindowFrontEnd::Step(double seconds, const std::filesystem::path& screenshot) {
    // Taken anew each frame, so the picture follows a resized window.
    renderer_->SetViewport(window_.drawableSize());
    engine_->Frame(seconds);
    ShowWhySavingIsOff();
    // Applied after the frame, so a pause asked for during it counts from the next one.
    if (const std::optional<bool> paused = input_->TakePauseChange()) engine_->Pause(*paused);
    if (input_->TakeScreenshotRequest()) SaveScreenshot(TimestampedName());
    // Pictures are read before `Present`, because a GL back buffer has undefined contents once
    // swapped.
    bool saved = screenshot.empty() || SaveScreenshot(screenshot);
    // The call stands on the left of `&&` so that due pictures are still written when the one
    // above failed.
    saved = SaveDueScreenshots() && saved;
    window_.Present();
    return saved;
}

void WindowFrontEnd::ShowWhySavingIsOff() {
    const std::string reasons = UnsavedNotice::Reasons(engine_->prefs(), options_.dataDir);
    // Runs every frame, but the banner's objects are rebuilt only when the text differs from what
    // is shown.
    if (reasons == savingOffReasons_) return;
    savingOffReasons_ = reasons;
    UnsavedNotice::Show(engine_->scenes().persistent(), reasons);
}

bool WindowFrontEnd::SaveDueScreenshots() {
    bool saved = true;
    // Summed frame times can fall a hair short: at 29.9999999999 a picture for 30 is already due.
    const double now = engine_->clock().time() + 1e-9;
    // Several times can fall due in one frame: 1.002 and 1.01 are both saved from the first frame
    // past them. The index moves on after a failure too, so no picture is tried twice.
    for (; nextShot_ < options_.screenshotAt.size() && options_.screenshotAt[nextShot_] <= now; ++nextShot_) {
        const std::filesystem::path path = AtTimeName(options_.screenshotFile, options_.screenshotAt[nextShot_]);
        if (!SaveScreenshot(path)) {
            spdlog::error("could not write the picture {}", path.string());
            saved = false;
        }
    }
    return saved;
}

int WindowFrontEnd::Run() {
    if (!Start()) return startStatus_;
    const bool counted = options_.frames || options_.seconds;
    // Asks the window's own input even when a script plays, so closing the window ends either kind
    // of run.
    for (long count = 0; !input_->quitRequested(); ++count) {
        const int rate = engine_->targetFrameRate > 0 ? engine_->targetFrameRate : kDefaultFrameRate;
        // A run with an end (pictures, tests) goes as fast as it can with fixed frame times, so
        // it shows the same game whatever the machine.
        const double seconds = counted ? kFixedFrame : pacer_.Wait(rate);
        // False ends the run before anything of this frame is stepped or drawn; `Finish` then
        // gives the exit code.
        if (!run_->BeginFrame(seconds)) break;
        // `count` starts at 0, so with 3 frames the picture is taken at count 2.
        const bool last = options_.frames && count + 1 == *options_.frames;
        const bool saved =
            Step(seconds, last ? std::filesystem::path(options_.screenshotFile) : std::filesystem::path());
        run_->EndFrame();
        if (!saved) return kExitInternalError;
    }
    const int status = run_->Finish();
    // A failed write leaves its mark on the stream, so one test after `Finish` catches failures
    // met during the run.
    if (snapshots_.is_open() && !snapshots_) {
        spdlog::error("could not write all snapshots to {}", options_.outFile);
        return kExitInternalError;
    }
    return status;
}

int WindowFrontEnd::SpawnZombies(int count) { return SpawnPooledZombies(count); }

bool WindowFrontEnd::SaveScreenshot(const std::filesystem::path& path) const {
    const glm::ivec2 size = renderer_->viewport();
    return PngWriter::Save(path, size.x, size.y, renderer_->ReadPixels());
}
