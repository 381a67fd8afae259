#pragma once

#include <filesystem>
#include <string>

/// Moves an unusable store `file` to `<file>.broken-<unix time>` (with "-2", "-3"... when that
/// name is taken, so no earlier broken file is overwritten), together with the journal files
/// SQLite keeps beside it: left behind, they would be replayed into the fresh store. `aside`
/// gets the new name. Returns false, with `error` set, when the file cannot be moved.
bool MoveBrokenFileAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);
