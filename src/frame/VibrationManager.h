#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frame/BaseManager.h"

namespace Orvane::Playkit {

/// The frame's haptics: a light tap, only when the app offers haptics and the player has them
/// switched on, at most once per `delta` seconds of game clock for each key.
class VibrationManager : public BaseManager {
public:
    /// Returns true when the tap was given.
    bool LightImpact(float delta = 0.03f, std::string_view key = "");

private:
    std::map<std::string, double, std::less<>> nextAllowed_;  // key -> game clock
};

}  // namespace Orvane::Playkit
