/*
 * Runs a whole engine for one test. The scene must be registered before it is loaded, and the load
 * must come before beforeStart, because frame() reads the instance the load creates.
 */
#include "frame/support/FrameLaunch.h"

#include "content/FrameRootPrefab.h"
#include "frame/AnalyticsManager.h"
#include "frame/MmpManager.h"

FrameLaunch::FrameLaunch(Setup setup)
    : engine_(std::make_unique<Engine>(EngineConfig{.dataDir = setup.dataDir, .assetsDir = setup.assetsDir})) {
    engine_->scenes().Register("Frame", [](Scene& scene) { FrameRootPrefab::Build(scene); });
    if (setup.beforeLoad) setup.beforeLoad();
    engine_->scenes().LoadNow("Frame");
    if (setup.beforeStart) setup.beforeStart(frame());
    engine_->Frame(1.0 / 60.0);
}

FrameLaunch::~FrameLaunch() { engine_->Quit(); }

void FrameLaunch::Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.05 s gives 3 frames, 0.1 s gives 6.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine_->Frame(1.0 / 60.0);
}

std::vector<std::string> FrameLaunch::attributionEvents() const {
    // Null when there is no attribution SDK; the list is then empty.
    const Attribution* sdk = frame().mmpManager->attribution();
    return sdk ? sdk->sent() : std::vector<std::string>{};
}

std::vector<std::string> FrameLaunch::analyticsEvents() const {
    std::vector<std::string> names;
    for (const auto& event : frame().analyticsManager->sdk()->events()) names.push_back(event["event"]);
    return names;
}
