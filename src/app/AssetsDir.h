#pragma once

#include <filesystem>
#include <vector>

/// Where the game's assets (maps, language tables, deployment settings) may be, whatever the
/// current directory: `assets` next to the executable (the build tree links it there), then the
/// installed data folder `share/holdout/assets` beside the executable's `bin`.
std::vector<std::filesystem::path> AssetsDirCandidates();

/// The first candidate that holds the default map; empty when none does.
std::filesystem::path FindAssetsDir();

/// The default map inside an assets folder.
std::filesystem::path DefaultMap(const std::filesystem::path& assetsDir);
