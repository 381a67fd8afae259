#pragma once

/// The game's version as "major.minor.patch".
const char* GameVersion();
