#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"

namespace CLI {
class App;
}  // namespace CLI

/// Checks of the command line beyond what its parser knows: options that fit one front end only,
/// numbers that must be finite and within reach, and output files that must not land on the save
/// store.
namespace OptionChecks {

/// The longest run `--seconds` may ask for: about 115 days of game time.
inline constexpr double kMaxSeconds = 1e7;
/// `--snapshot-every` at its finest: one headless frame.
inline constexpr double kMinSnapshotEvery = 1.0 / 60.0;

/// The first fault of `options` ("--seconds must be a finite number of seconds up to 1e7"), empty
/// when there is none. `storeDir` is the folder of the save store the run will use (empty: a
/// temporary one); `--out` and `--screenshot` must stay clear of it.
std::string Check(const AppOptions& options, const std::filesystem::path& storeDir);

/// The latest `--start-time` the run's calendar can hold: the device's clock ends in 2262, and the
/// longest run must still fit before that end.
int64_t LatestStartTime();
/// Brings a `--start-time` past `LatestStartTime()` back to it: the warning that says so, empty
/// when the time was within reach.
std::string ClampStartTime(AppOptions& options);

/// Options that mean something to one front end only are refused by the other, never ignored:
/// the fault ("--width has no meaning with --headless: there is no window"), empty when the
/// options `app` parsed make sense together.
std::string CheckFrontEnd(const CLI::App& app, const AppOptions& options);

/// Why `file` cannot take an output, as the end of a sentence that names it ("/x is a directory;
/// ..."; "/x is the save store's file ..."), empty for any file, device or pipe that is none of the
/// store's files.
std::string CheckOutputFile(const std::filesystem::path& file, const std::filesystem::path& storeDir);

}  // namespace OptionChecks
