#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/OVManager.h"
#include "platform/Engine.h"

struct FrameLaunchSetup {
    std::filesystem::path dataDir = {};
    std::filesystem::path assetsDir = HOLDOUT_ASSETS_DIR;
    std::function<void()> beforeLoad = {};  // on the new engine, before the load (to preset the store)
    std::function<void(Orvane::Playkit::OVManager&)> beforeStart = {};  // after the load, before frame 1
};

/// One run of the app with only the frame root in its scene: a fresh engine on `dataDir` (empty
/// keeps the store in memory), the assets of the game, the scene loaded and its first frame run.
/// Ending the launch quits the app, as closing it would.
class FrameLaunch {
public:
    using Setup = FrameLaunchSetup;

    explicit FrameLaunch(Setup setup = {});
    ~FrameLaunch();

    Engine& engine() { return *engine_; }
    Orvane::Playkit::OVManager& frame() const { return *Orvane::Playkit::OVManager::instance; }
    /// Runs `seconds` of game time at 60 frames a second.
    void Run(double seconds);
    /// The attribution events sent in this run, in order.
    std::vector<std::string> attributionEvents() const;
    /// The analytics event names logged in this run, in order.
    std::vector<std::string> analyticsEvents() const;

private:
    std::unique_ptr<Engine> engine_;
};
