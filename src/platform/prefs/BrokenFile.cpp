/*
 * Renames an unusable store file to a free timestamped name, then renames its side files to match.
 * Only the main file decides the result: a side file that cannot be moved is logged and the call
 * still succeeds.
 */
#include "platform/prefs/BrokenFile.h"

#include <spdlog/spdlog.h>
#include <chrono>

namespace fs = std::filesystem;

namespace {
// A name for the broken file that no earlier broken file already has.
fs::path UnusedBrokenPath(const fs::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        file.string() + ".broken-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    fs::path candidate = base;
    std::error_code ignored;
    // If `p.broken-100` exists, `p.broken-100-2` is tried, then `p.broken-100-3`. An error from
    // `exists` reads as "not there" and ends the search.
    for (int counter = 2; fs::exists(candidate, ignored); ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}
}  // namespace

bool MoveBrokenFileAside(const fs::path& file, fs::path& aside, std::string& error) {
    aside = UnusedBrokenPath(file);
    std::error_code code;
    fs::rename(file, aside, code);
    if (code) {
        error = code.message();
        return false;
    }
    // The suffix follows the complete new name, as in `p.broken-100-2-wal`, so the files still
    // belong together.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path from = file;
        from += suffix;
        if (!fs::exists(from, code)) continue;
        fs::path to = aside;
        to += suffix;
        fs::rename(from, to, code);
        if (code) spdlog::warn("preferences: could not move {} to {}: {}", from.string(), to.string(), code.message());
    }
    return true;
}
