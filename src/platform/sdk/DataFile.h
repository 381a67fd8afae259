#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

/// The game's own files in its data directory, and the only way they are opened. The directory is
/// the game's: a name in it is never followed as a link, only a regular file is read or appended
/// to, and none is read beyond `kSizeLimit`. A file that breaks one of these rules (a planted link,
/// a FIFO, a device, a directory, an endless file) is moved aside to `<name>.broken-<time>` with a
/// warning and the game starts that file afresh, so nothing is ever read or written outside.
///
/// A whole file is replaced atomically (written to a new temporary beside it, flushed, renamed over
/// it), so a run killed at any moment leaves either the old or the new file. A log grows by whole
/// JSON lines; a line torn by a kill or a full disk is skipped on reading, and the next append
/// starts on a line of its own. A log that reaches `kSizeLimit` is moved to `<name>.old` (replacing
/// the one before) and begun again, so a log holds at most twice the limit on disk.
///
/// These files never take the last `kDiskReserve` bytes of a disk: that room is kept for the save
/// store, whose commits are the player's progress. A write that would take it is left out (the
/// old file stays), with one warning a run.
class DataFile {
public:
    /// The most any one file of the data directory may hold: far above what the game writes.
    static constexpr size_t kSizeLimit = 4 * 1024 * 1024;
    /// The room on a disk left to the save store.
    static constexpr size_t kDiskReserve = 1024 * 1024;

    /// `value` as the game's files hold it: text that is not UTF-8 is written with replacement
    /// characters instead of throwing, so a name taken from outside cannot stop a write.
    static std::string Dump(const nlohmann::ordered_json& value, int indent = -1);
    /// Replaces `path` with `text`; false (logged) when it cannot be written.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text);
    /// Appends `record` as one line; false (logged) when it cannot be written.
    static bool AppendLine(const std::filesystem::path& path, const nlohmann::ordered_json& record);
    /// Reads the whole of `path` into `text`. False when the file is missing or broke a rule (then
    /// moved aside, logged): the caller starts afresh.
    static bool Read(const std::filesystem::path& path, std::string& text);
    /// Every whole, valid JSON line of `path` in order; nothing when the file is missing.
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path);
};
