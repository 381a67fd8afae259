#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class Engine;
class GameObject;

/// The state of a running game as one JSON object: clocks, the whole store, the hero, the counts
/// of what is in play, the tutorial step, the panel flag and, on request, the objects whose name
/// starts with a prefix, and what the player sees of the app frame. Numbers are rounded to 4 decimals, so a repeated
/// run prints the same bytes.
class Snapshot {
public:
    /// Reads the current state of `engine`; `objectsPrefix` empty lists no objects. Walks the
    /// scene only for the objects; O(store keys + pool sizes) otherwise.
    static nlohmann::ordered_json Capture(Engine& engine, std::string_view objectsPrefix);
    /// `value` rounded to 4 decimals, with -0 printed as 0.
    static double Round(double value);
    /// One line of the snapshot stream (no line break).
    static std::string Line(const nlohmann::ordered_json& snapshot);

private:
    static nlohmann::ordered_json Prefs(Engine& engine);
    static nlohmann::ordered_json Hero();
    static nlohmann::ordered_json Counts();
    static void AddObjects(const GameObject& object, const std::string& parentPath, std::string_view prefix,
                           nlohmann::ordered_json& out);
};
