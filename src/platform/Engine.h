#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/DeviceConditions.h"
#include "platform/sequence/SequenceScheduler.h"

class TweenManager;
class PhysicsWorld;
class AnimatorSystem;
class InputSystem;
class UiSystem;
class AudioSystem;
class PrefStore;
class RandomGenerator;
class ResourceStore;
class FrameRenderer;

struct EngineConfig {
    /// Where the preference store lives; empty keeps it in memory only (tests).
    std::filesystem::path dataDir;
    /// Root of the resources read by path.
    std::filesystem::path assetsDir = "assets";
    uint64_t seed = 0;
    /// The device as this run plays it.
    DeviceConditions device;
};

/// All engine state of one run, and the frame written out in one function. One engine is current
/// at a time (the newest alive); the game's static facades (`Time`, `Input`, `Prefs`, ...) read it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    /// One whole frame after `realSeconds` of real time. Never throws.
    void Frame(double realSeconds);
    /// The app goes to or comes back from the background: behaviours hear it, the store commits.
    void Pause(bool paused);
    /// The app ends: behaviours hear it, the store commits.
    void Quit();

    const EngineConfig& config() const { return config_; }
    /// The device conditions of this run, from `config().device`; tests change them mid-run.
    DeviceConditions& device() { return device_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    AnimatorSystem& animators() { return *animators_; }
    InputSystem& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    PrefStore& prefs() { return *prefs_; }
    RandomGenerator& random() { return *random_; }
    ResourceStore& resources() { return *resources_; }

    /// Exceptions out of game code that the engine caught and logged so far (a callback, a
    /// sequence, or the rest of a frame that one stopped): each is a fault of the game.
    uint64_t frameErrors() const { return frameErrors_; }
    void CountFrameError() { ++frameErrors_; }

    /// Draws at the end of every frame when set (the window front end); not owned.
    void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

    int targetFrameRate = -1;
    bool quitRequested = false;

private:
    void RunFrame(double realSeconds);

    EngineConfig config_;
    DeviceConditions device_;
    Engine* previous_;
    Clock clock_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<RandomGenerator> random_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<UiSystem> ui_;
    DelayedCalls delayedCalls_;
    SequenceScheduler sequences_;
    // Declared last so that it is torn down first, while every subsystem still exists.
    SceneManager scenes_;
    FrameRenderer* renderer_ = nullptr;
    uint64_t frameErrors_ = 0;
};
