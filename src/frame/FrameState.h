#pragma once

#include <nlohmann/json.hpp>

namespace Orvane::Playkit {

/// What a player could see of the app frame, as one JSON object for run snapshots: the
/// switches, the language, the A/B group, the launch count, the network, the no-network overlay
/// and the settings screen. Reads only.
class FrameState {
public:
    /// null when no frame root is up.
    static nlohmann::ordered_json Capture();
};

}  // namespace Orvane::Playkit
