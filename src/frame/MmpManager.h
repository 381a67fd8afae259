#pragma once

#include <memory>
#include <string_view>

#include "frame/BaseManager.h"
#include "platform/sdk/Attribution.h"
#include "platform/ui/UiEvent.h"

namespace Orvane::Playkit {

/// Hands named events to the configured attribution SDKs (ours is the only one). `OnMmpsInit`
/// fires once `Init` has brought them up; events wait for it.
class MmpManager : public BaseManager {
public:
    /// Fired when `Init` completes.
    UiEvent<> OnMmpsInit;

    /// Starts every configured SDK, then fires `OnMmpsInit`. Called once by the ad service.
    void Init();
    /// One named event to every configured SDK.
    void SendEvent(std::string_view name);

    bool initialised() const { return initialised_; }
    /// Our attribution SDK, or nullptr when the settings switch it off.
    Attribution* attribution() const { return attribution_.get(); }

private:
    std::unique_ptr<Attribution> attribution_;
    bool initialised_ = false;
};

}  // namespace Orvane::Playkit
