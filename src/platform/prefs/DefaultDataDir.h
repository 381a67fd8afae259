#pragma once

#include <filesystem>

/// Where the game keeps its saved data: $XDG_DATA_HOME/holdout, else $HOME/.local/share/holdout.
/// Empty (logged) when neither variable gives an absolute path; the store then stays in memory.
std::filesystem::path DefaultDataDir();

/// Why `DefaultDataDir` gives no folder, in the words a player reads on the banner.
inline constexpr const char* kNoDefaultDataDir = "neither XDG_DATA_HOME nor HOME is set";
