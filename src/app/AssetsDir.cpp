/*
 * Locates the assets folder from the running executable's own path, which Linux exposes as a
 * symlink, and accepts a candidate only if the default map is in it.
 */
#include "app/AssetsDir.h"

#include <system_error>

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> AssetsDirCandidates() {
    const std::filesystem::path bin = ExecutableDir();
    if (bin.empty()) return {};
    // For /opt/game/bin this gives /opt/game/bin/assets, then /opt/game/share/holdout/assets.
    return {bin / "assets", bin.parent_path() / "share" / "holdout" / "assets"};
}

std::filesystem::path FindAssetsDir() {
    for (const std::filesystem::path& dir : AssetsDirCandidates()) {
        std::error_code error;
        // With the error code overload, an unreadable candidate counts as a miss instead of
        // throwing.
        if (std::filesystem::is_regular_file(DefaultMap(dir), error)) return dir;
    }
    return {};
}

std::filesystem::path DefaultMap(const std::filesystem::path& assetsDir) { return assetsDir / "maps" / "default.json"; }
