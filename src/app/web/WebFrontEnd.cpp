#include "app/web/WebFrontEnd.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "app/GameRun.h"
#include "app/GroundImages.h"
#include "app/PooledZombies.h"
#include "app/Snapshot.h"
#include "app/UnsavedNotice.h"
#include "content/FrameRootPrefab.h"
#include "frame/OVManager.h"
#include "frame/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/al/AlAudio.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/backend/web/WebInput.h"
#include "platform/backend/web/WebStorage.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"

namespace {

constexpr float kMusicVolume = 0.3f;  // under the effects, as in the window
// A tab that was in the background comes back with one long gap: the game takes it as one
// ordinary frame instead of a leap.
constexpr double kLongestFrame = 0.1;

}  // namespace

WebFrontEnd::WebFrontEnd(AppOptions options) : options_(std::move(options)) {}

WebFrontEnd::~WebFrontEnd() {
    if (!engine_) return;
    engine_->SetRenderer(nullptr);
    engine_->input().SetBackend(nullptr);
}

bool WebFrontEnd::Start() {
    run_ = std::make_unique<GameRun>(options_, nullptr);
    if (run_->LoadScript() != kExitOk) return false;
    canvas_ = std::make_unique<WebCanvas>();
    if (!canvas_->Open()) return false;
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init() || !renderer_->SetGroundTextures(GroundImages::All())) return false;
    // The canvas is multisampled by the browser already, and WebGL cannot resolve the renderer's
    // own target into it.
    renderer_->SetSceneSamples(0);
    renderer_->SetUnrolledInstances(canvas_->softwareRasteriser());
    input_ = std::make_unique<WebInput>(*canvas_);
    storage_ = std::make_unique<WebStorage>(options_.dataDir);

    engine_ = std::make_unique<Engine>(run_->EngineSettings());
    engine_->input().SetBackend(input_.get());
    if (auto device = AlAudio::Open()) {
        engine_->audio().SetBackend(std::move(device));
        WebInput::HoldSoundUntilGesture();
    }
    engine_->SetRenderer(renderer_.get());
    if (run_->Prepare(*engine_) != kExitOk) return false;
    if (!engine_->prefs().problem().empty()) {
        UnsavedNotice::Show(engine_->scenes().persistent(), engine_->prefs().problem());
    }
    StartMusic();
    return true;
}

void WebFrontEnd::StartMusic() {
    Orvane::Playkit::OVManager* frame = Orvane::Playkit::OVManager::instance.get();
    if (frame && frame->soundManager) frame->soundManager->PlayMusic(FrameRootPrefab::kGameMusic, kMusicVolume);
}

void WebFrontEnd::BringCrowd(int zombies) {
    constexpr double kStep = 1.0 / 60.0;
    engine_->SetRenderer(nullptr);
    for (int i = 0; i < 30; ++i) engine_->Frame(kStep);  // the scene starts, the pools fill
    SpawnPooledZombies(zombies);
    for (int i = 0; i < 900; ++i) engine_->Frame(kStep);
    engine_->SetRenderer(renderer_.get());
}

void WebFrontEnd::Frame(double nowSeconds) {
    const double seconds = last_ < 0.0 ? 1.0 / 60.0 : std::clamp(nowSeconds - last_, 0.0, kLongestFrame);
    last_ = nowSeconds;
    if (!run_->BeginFrame(seconds)) return;
    renderer_->SetViewport(canvas_->drawableSize());
    engine_->Frame(seconds);
    run_->EndFrame();
    storage_->AfterFrame(nowSeconds);
}

std::string WebFrontEnd::SnapshotLine() const { return Snapshot::Line(Snapshot::Capture(*engine_, "")); }

double WebFrontEnd::gameTime() const { return engine_->clock().time(); }

void WebFrontEnd::SetHidden(bool hidden) {
    if (!engine_) return;
    engine_->Pause(hidden);
    if (hidden) storage_->Flush();
    // The time spent hidden is no frame of the game.
    last_ = -1.0;
}
