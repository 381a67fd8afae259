#include "platform/prefs/DefaultDataDir.h"

#include <spdlog/spdlog.h>
#include <cstdlib>

namespace {
// The variable's value when it is an absolute path; the XDG rules say to ignore relative ones.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    std::filesystem::path path = value ? value : "";
    return path.is_absolute() ? path : std::filesystem::path();
}
}  // namespace

std::filesystem::path DefaultDataDir() {
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / "holdout";
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / "holdout";
    spdlog::warn("{}; nothing will be saved", kNoDefaultDataDir);
    return {};
}
