#include "app/WindowFrontEnd.h"

#include <spdlog/spdlog.h>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/UnsavedNotice.h"
#include "content/GameScene.h"
#include "content/SoundSynth.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/al/AlAudio.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PngWriter.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/DefaultDataDir.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;  // game time of each frame of a counted run
constexpr int kDefaultFrameRate = 60;       // when the game asks for none
constexpr float kMusicVolume = 0.3f;        // under the effects

std::filesystem::path TimestampedName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "holdout-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(WindowRunOptions options) : options_(std::move(options)) {}

WindowFrontEnd::~WindowFrontEnd() {
    if (!engine_) return;
    engine_->SetRenderer(nullptr);
    engine_->input().SetBackend(nullptr);
}

WindowRunOptions WindowFrontEnd::OptionsFrom(const AppOptions& options) {
    WindowRunOptions window;
    window.window.width = options.width;
    window.window.height = options.height;
    window.window.fullscreen = options.fullscreen;
    window.frames = options.frames.value_or(-1);
    window.screenshot = options.screenshotFile;
    window.seed = options.seed;
    window.dataDir = options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    window.mapFile = options.mapFile;
    return window;
}

bool WindowFrontEnd::Start() {
    if (engine_) return true;
    if (!window_.Open(options_.window)) return false;
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init()) return false;
    input_ = std::make_unique<SdlInput>(window_);

    EngineConfig config;
    config.seed = options_.seed;
    config.dataDir = options_.dataDir;
    engine_ = std::make_unique<Engine>(config);
    engine_->input().SetBackend(input_.get());
    if (auto device = AlAudio::Open()) engine_->audio().SetBackend(std::move(device));
    engine_->SetRenderer(renderer_.get());

    const std::string error = GameScene::Register(engine_->scenes(), options_.mapFile);
    if (error.empty()) {
        engine_->scenes().LoadNow(GameScene::kName);
    } else {
        spdlog::warn("the game cannot start ({}); showing the demo scene", error);
        engine_->scenes().Register(DemoScene::kName, DemoScene::Build);
        engine_->scenes().LoadNow(DemoScene::kName);
    }
    if (!engine_->prefs().problem().empty()) {
        UnsavedNotice::Show(engine_->scenes().persistent(), engine_->prefs().problem());
    }
    StartMusic();
    return true;
}

void WindowFrontEnd::StartMusic() {
    GameObject* player = engine_->scenes().persistent().CreateObject("Music");
    AudioSource* source = player->AddComponent<AudioSource>();
    source->SetClip(SoundSynth::Music());
    source->SetLoop(true);
    source->SetVolume(kMusicVolume);
    source->Play();
    music_ = source;
}

bool WindowFrontEnd::Step(double seconds, const std::filesystem::path& screenshot) {
    renderer_->SetViewport(window_.drawableSize());
    if (AudioSource* music = music_.get()) {
        // The game's sound toggle: "SoundActive" 1 means the player switched the sounds off.
        music->SetVolume(Prefs::GetInt("SoundActive", 0) == 0 ? kMusicVolume : 0.0f);
    }
    engine_->Frame(seconds);
    if (const std::optional<bool> paused = input_->TakePauseChange()) engine_->Pause(*paused);
    if (input_->TakeScreenshotRequest()) SaveScreenshot(TimestampedName());
    const bool saved = screenshot.empty() || SaveScreenshot(screenshot);
    window_.Present();
    return saved;
}

int WindowFrontEnd::Run() {
    if (!Start()) return 1;
    const bool counted = options_.frames >= 0;
    for (long count = 0; !input_->quitRequested() && !engine_->quitRequested; ++count) {
        if (counted && count >= options_.frames) break;
        const int rate = engine_->targetFrameRate > 0 ? engine_->targetFrameRate : kDefaultFrameRate;
        // A counted run (screenshots, tests) goes as fast as it can with fixed frame times, so it
        // shows the same game whatever the machine.
        const double seconds = pacer_.Wait(counted ? 0 : rate);
        const bool last = counted && count + 1 == options_.frames;
        if (!Step(counted ? kFixedFrame : seconds, last ? options_.screenshot : std::filesystem::path())) return 1;
    }
    engine_->Quit();
    return 0;
}

int WindowFrontEnd::SpawnZombies(int count) {
    EnemyController* spawner = EnemyController::instance.get();
    if (!spawner) return 0;
    // Reincarnate takes each zombie out of the pool, so walk a copy.
    const std::vector<Ref<Enemy>> pool = spawner->deadZombies;
    int spawned = 0;
    for (const Ref<Enemy>& ref : pool) {
        if (spawned >= count) break;
        Enemy* zombie = ref.get();
        if (!zombie) continue;
        zombie->gameObject().SetActive(true);
        zombie->Reincarnate();
        ++spawned;
    }
    return spawned;
}

bool WindowFrontEnd::SaveScreenshot(const std::filesystem::path& path) const {
    const glm::ivec2 size = renderer_->viewport();
    return PngWriter::Save(path, size.x, size.y, renderer_->ReadPixels());
}
