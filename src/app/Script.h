#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/prefs/PrefValue.h"

/// One timed input of a script, due `t` seconds of real frame time after the scene loaded.
struct ScriptEvent {
    enum class Kind { Press, Drag, Release, Tap, Key, Teleport, Snapshot, Quit };

    double t = 0.0;
    Kind kind = Kind::Snapshot;
    float x = 0.0f;  // pointer pixels (press, drag, tap) or world x (teleport)
    float y = 0.0f;  // pointer pixels, y up from the bottom edge
    float z = 0.0f;  // world z (teleport)
    KeyCode key = KeyCode::None;
    std::string to;  // teleport: the name of the object to stand on (empty: x, z)
};

/// A headless run's script: store values set before the scene loads, then timed inputs in the
/// order they are due (events with the same time keep their written order).
class Script {
public:
    /// Checks a parsed document and fills `out`; `source` names it in the message. Returns the
    /// fault ("<source>: event 3 (drag): needs a number \"x\""), empty on success. Never throws.
    static std::string FromJson(const nlohmann::json& document, const std::string& source, Script& out);
    /// Reads and checks the file at `path`, as `FromJson`. Never throws.
    static std::string Load(const std::filesystem::path& path, Script& out);

    /// The farthest a teleport may reach along x or z, in units: the map's own limit.
    static constexpr float kMaxCoordinate = 10'000.0f;

    std::vector<std::pair<std::string, PrefValue>> prefs;
    std::vector<ScriptEvent> events;
};
