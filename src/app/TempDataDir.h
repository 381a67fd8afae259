#pragma once

#include <filesystem>

/// A fresh folder under the system's temporary directory for one run's store, removed with
/// everything in it when this goes away. A run that is killed cannot remove its folder: each new
/// one first removes the folders whose run is gone.
class TempDataDir {
public:
    /// Creates the folder; `path()` is empty (and the failure logged) when it cannot be made.
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
