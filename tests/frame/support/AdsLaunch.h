#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/ads/AdsManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/prefs/support/TempDir.h"

/// The frame with its ad network set up from the game's deployment settings changed by `patch`
/// (merged into the settings file): by default the banner hidden, every request filled after 0.5 s, no display
/// failure, no click, 6 s interstitials and 15 s rewarded videos that close themselves at
/// their end. The browser is replaced by a recorder.
class AdsLaunch {
public:
    /// Merged into the deployment settings.
    using Patch = nlohmann::json;

    /// `beforeLoad` runs on the new engine before the load (to preset the store).
    explicit AdsLaunch(const Patch& patch = Patch::object(), std::filesystem::path dataDir = {},
                       std::function<void()> beforeLoad = {});
    ~AdsLaunch();

    Orvane::Playkit::AdsManager& ads() { return *launch_->frame().adsManager; }
    AdNetwork& network() { return *ads().network(); }
    FrameLaunch& launch() { return *launch_; }
    /// Runs until the network reported its configuration and the full-screen ads loaded.
    void StartUp() { launch_->Run(2.0); }
    void Run(double seconds) { launch_->Run(seconds); }
    /// The addresses the browser was asked to open.
    const std::vector<std::string>& opened() const { return *opened_; }

private:
    TempDir assets_;
    std::shared_ptr<std::vector<std::string>> opened_ = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<FrameLaunch> launch_;
};
