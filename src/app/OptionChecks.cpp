/*
 * Finds faults in the parsed options and words them for the user. `Check` covers number ranges and
 * passes both output paths to `CheckOutputFile`, which compares them with the save store's files;
 * `CheckFrontEnd` covers options that do not fit together. These stop at the first fault, and an
 * empty string means none. `ClampStartTime` differs: it corrects the options in place and returns
 * a warning.
 */
#include "app/OptionChecks.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/core/WallClock.h"
#include "platform/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// SQLite keeps these beside the store; writing over any of them loses progress.
constexpr std::array<std::string_view, 4> kStoreSuffixes = {"", "-wal", "-shm", "-journal"};

// The same file, or the same place for one that does not exist yet.
bool SamePlace(const fs::path& a, const fs::path& b) {
    // `equivalent` sees through links but needs existing files. Otherwise the paths are compared
    // with their existing part resolved and the rest normalised, so `a/../b` matches `b`. A path
    // that cannot be resolved counts as different.
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    const fs::path left = fs::weakly_canonical(a, error);
    if (error) return false;
    const fs::path right = fs::weakly_canonical(b, error);
    return !error && left == right;
}

// An option that was not given passes, so `*value` below is only read when set. Both bounds are
// allowed. For example, `--snapshot-every 0.01` is under 1/60 and is told "from 0.01667 to 1e+07".
std::string CheckNumber(const char* option, const std::optional<double>& value, double minimum, double maximum) {
    if (!value || (std::isfinite(*value) && *value >= minimum && *value <= maximum)) return {};
    return fmt::format("{} is {}; it must be a number of seconds from {:.4g} to {:.4g}", option, *value, minimum,
                       maximum);
}

}  // namespace

namespace OptionChecks {

std::string Check(const AppOptions& options, const fs::path& storeDir) {
    if (std::string error = CheckNumber("--seconds", options.seconds, 0.0, kMaxSeconds); !error.empty()) return error;
    if (std::string error = CheckNumber("--snapshot-every", options.snapshotEvery, kMinSnapshotEvery, kMaxSeconds);
        !error.empty()) {
        return error;
    }
    for (const auto& [option, file] :
         {std::pair{"--out", &options.outFile}, {"--screenshot", &options.screenshotFile}}) {
        if (file->empty()) continue;
        if (std::string error = CheckOutputFile(*file, storeDir); !error.empty())
            return fmt::format("{} {}", option, error);
    }
    return {};
}

int64_t LatestStartTime() {
    const int64_t clockEnd =
        std::chrono::floor<std::chrono::seconds>(WallClock::TimePoint::max().time_since_epoch()).count();
    // The extra second covers the fraction that `floor` cut off. For a 64-bit nanosecond clock the
    // end is 9223372036 s, which gives 9213372035.
    return clockEnd - static_cast<int64_t>(kMaxSeconds) - 1;
}

std::string ClampStartTime(AppOptions& options) {
    const int64_t latest = LatestStartTime();
    if (options.startTime <= latest) return {};
    // Worded before the assignment below, while `startTime` still holds the value the user gave.
    std::string warning = fmt::format("--start-time {} is past the end of the device's clock; the run starts at {}",
                                      options.startTime, latest);
    options.startTime = latest;
    return warning;
}

std::string CheckOutputFile(const fs::path& file, const fs::path& storeDir) {
    // Devices and pipes are fine (/dev/null, /dev/stdout, a shell's >(...)); only a folder
    // cannot take the lines or the picture.
    struct stat info {};
    // `stat` follows links, so a link to a folder is refused too. A file that does not exist yet
    // makes it fail and passes on.
    if (stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return fmt::format("{} is a directory; name a file, a device or a pipe to write to", file.string());
    }
    if (!storeDir.empty()) {
        // SQLite keeps the companions of a store that is a link beside the file it leads to.
        const fs::path store = storeDir / PrefStore::kFileName;
        std::error_code error;
        const fs::path linkedStore = fs::weakly_canonical(store, error);
        for (const fs::path& place : {store, linkedStore}) {
            // `weakly_canonical` returns an empty path on error; then only the plain store path is
            // compared.
            if (place.empty()) continue;
            for (const std::string_view suffix : kStoreSuffixes) {
                // Joined as text, because `/` would make the suffix a file inside the store's
                // path.
                const fs::path storeFile = place.string() + std::string(suffix);
                if (SamePlace(file, storeFile)) {
                    return fmt::format("{} is the save store's file {}; writing to it would lose the saved progress",
                                       file.string(), storeFile.string());
                }
            }
        }
    }
    return {};
}

std::string CheckFrontEnd(const CLI::App& app, const AppOptions& options) {
    if (options.headless) {
        // `count` tells whether the user typed the option, so a value equal to the default is
        // refused as well. CLI11 throws for a name it does not know, so each name listed here must
        // be registered on `app`.
        for (const char* name : {"--width", "--height", "--fullscreen", "--screenshot", "--screenshot-at"}) {
            if (app.count(name) > 0) return std::string(name) + " has no meaning with --headless: there is no window";
        }
        return {};
    }
    for (const char* name : {"--snapshot-every", "--objects"}) {
        if (app.count(name) > 0 && options.outFile.empty()) {
            return std::string(name) + " needs --out FILE in the window: its snapshots go to a file";
        }
    }
    if (!options.screenshotFile.empty() && !options.frames && options.screenshotAt.empty()) {
        return "--screenshot needs --frames N (the picture after N frames) or --screenshot-at";
    }
    // Equal times pass: 1, 1, 2 is in order, 2, 1 is not.
    if (!std::is_sorted(options.screenshotAt.begin(), options.screenshotAt.end())) {
        return "--screenshot-at needs its times in ascending order";
    }
    return {};
}

}  // namespace OptionChecks
