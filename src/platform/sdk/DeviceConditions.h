#pragma once

#include <optional>

/// What one run tells the stand-in SDKs about the device and whoever holds it: the network
/// switched off (the command line's --offline), the ad network's fill rate (--ad-fill), and
/// whether a person watches the window, so that a full-screen ad waits for its close button.
struct DeviceConditions {
    bool offline = false;
    std::optional<double> adFillRate;  // 0 to 1; none keeps the deployment's rate
    bool viewerPresent = false;
};
