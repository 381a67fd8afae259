#include "app/TempDataDir.h"

#include <spdlog/spdlog.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

TempDataDir::TempDataDir() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        spdlog::error("no temporary directory: {}", error.message());
        return;
    }
    std::string pattern = (base / "holdout-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        spdlog::error("cannot make a temporary store under {}: {}", base.string(), std::strerror(errno));
        return;
    }
    path_ = pattern;
}

TempDataDir::~TempDataDir() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error) spdlog::warn("could not remove the temporary store {}: {}", path_.string(), error.message());
}
