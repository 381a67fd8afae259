#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

/// The SDK layers' files in the data directory. A whole file is replaced atomically (written to a
/// temporary beside it, flushed, renamed over it), so a run killed at any moment leaves either the
/// old or the new file. A log grows by whole JSON lines; a line torn by a kill is skipped on reading.
class DataFile {
public:
    /// Replaces `path` with `text`; false (logged) when it cannot be written.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text);
    /// Appends `record` as one line; false (logged) when it cannot be written.
    static bool AppendLine(const std::filesystem::path& path, const nlohmann::ordered_json& record);
    /// Every whole, valid JSON line of `path` in order; nothing when the file is missing.
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path);
};
