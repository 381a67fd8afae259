#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "content/MapData.h"

/// Reads a map file and checks that it holds everything the game scene needs, before anything is
/// built. Never throws; a faulty map comes back as one message that names the file and the first
/// problem found ("assets/maps/default.json: world 3 has no base").
class MapLoader {
public:
    struct Result {
        std::optional<MapData> map;
        std::string error;  // empty on success

        explicit operator bool() const { return map.has_value(); }
    };

    /// Reads, parses and checks the map at `path`. Cost: one file read and a walk of the document.
    static Result Load(const std::filesystem::path& path);
    /// Checks an already parsed document; `source` names it in the message.
    static Result FromJson(const nlohmann::json& document, const std::string& source);
};
