#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The game's view of the current engine's preference store. Values are kept in memory and
/// reach the disk at the end of the frame (see `PrefStore`); every read names its own default.
class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    /// `defaultValue` when the key is missing or holds a float or a text.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    /// `defaultValue` when the key is missing or holds an int or a text.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    /// `defaultValue` when the key is missing or holds an int or a float.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    /// The store's stamp, which moves whenever a value changes (see `PrefStore::version`).
    static uint64_t Version();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the pending changes now instead of at the end of the frame.
    static void Save();
};
