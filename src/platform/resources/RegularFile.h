#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

/// Reading outside files safely: only a regular file (a symbolic link is followed to one) is read,
/// and only up to a size limit, so a directory, a device, a FIFO or an endless file is a clear
/// error instead of a hang or a run out of memory.
namespace RegularFile {

/// The limit for maps, scripts, settings and language tables: far above any of ours.
inline constexpr size_t kDefaultLimit = 16 * 1024 * 1024;

/// Reads the whole file at `path` into `text`. Returns why it could not ("<path>: is a directory,
/// not a file"), empty on success.
std::string Read(const std::filesystem::path& path, std::string& text, size_t limit = kDefaultLimit);

}  // namespace RegularFile
