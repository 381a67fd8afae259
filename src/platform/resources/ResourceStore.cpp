/*
 * Loads text files below a root folder on demand, and hands out sound clips that were registered
 * in memory. A text request goes to the cache first, then through the path check, then to the
 * disk, and a successful read is cached under the path as asked for. Loading a whole folder only
 * gathers names and sends each through the single load, so both share one cache and one set of
 * rules. Clips live in their own map, which unloading does not touch.
 */
#include "platform/resources/ResourceStore.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <array>
#include <set>

#include "platform/resources/RegularFile.h"

namespace fs = std::filesystem;

namespace {
// Tried in this order when a path names more than one file.
constexpr std::array<std::string_view, 2> kTextExtensions = {".json", ".txt"};

// False for paths that could reach outside the root: absolute, with a ".." part, or with a NUL.
bool IsSafeRelative(std::string_view path) {
    // A NUL is refused because system calls end a path there, so the file opened could differ from
    // the path checked.
    if (path.starts_with('/') || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        // Without a further '/', find gives npos and min cuts it to the path's end, so the last
        // part is checked too. "a/../b" yields "a", then ".." and is refused; "a..b" is one part
        // and passes.
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

ResourceStore::ResourceStore(fs::path root) : root_(std::move(root)) {}

std::shared_ptr<const TextAsset> ResourceStore::LoadText(std::string_view path) {
    // Looking here before the path check is fine, since just checked paths are ever inserted.
    // Failures are not cached, so a missing file is searched for again on each call.
    if (const auto cached = cache_.find(path); cached != cache_.end()) return cached->second;
    if (path.empty() || !IsSafeRelative(path)) {
        spdlog::error("resources: refused the path '{}': it must stay inside the assets folder", path);
        return nullptr;
    }
    for (const std::string_view extension : kTextExtensions) {
        fs::path file = root_ / fs::path(path);
        // Appends instead of replacing an extension, so "Maps/v1.2" becomes "Maps/v1.2.json".
        file += extension;
        std::error_code code;
        if (!fs::is_regular_file(file, code)) continue;
        std::string text;
        // A file that exists but cannot be read ends the search; the next extension is not tried.
        if (const std::string error = RegularFile::Read(file, text); !error.empty()) {
            spdlog::error("resources: {}", error);
            return nullptr;
        }
        auto asset = std::make_shared<const TextAsset>(
            TextAsset{fs::path(path).filename().string(), std::string(path), std::move(text)});
        cache_.emplace(std::string(path), asset);
        return asset;
    }
    spdlog::error("resources: no text asset '{}' under {}", path, root_.string());
    return nullptr;
}

std::vector<std::shared_ptr<const TextAsset>> ResourceStore::LoadAllText(std::string_view folder) {
    std::vector<std::shared_ptr<const TextAsset>> assets;
    if (!IsSafeRelative(folder)) {
        spdlog::error("resources: refused the folder '{}': it must stay inside the assets folder", folder);
        return assets;
    }
    // A set, because "a.json" and "a.txt" are the one asset "a"; it also sorts the paths.
    std::set<std::string> paths;
    const std::string prefix =
        folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + "/";
    const fs::path directory = root_ / fs::path(folder);
    std::error_code code;
    for (fs::directory_iterator entry(directory, code), end; !code && entry != end; entry.increment(code)) {
        const fs::path& file = entry->path();
        const bool isText = std::find(kTextExtensions.begin(), kTextExtensions.end(), file.extension().string()) !=
                            kTextExtensions.end();
        std::error_code ignored;
        // The stem drops the extension: "default.json" in "Maps" becomes "Maps/default", the key
        // LoadText caches under.
        if (isText && entry->is_regular_file(ignored)) paths.insert(prefix + file.stem().string());
    }
    // An error part way through also ends the loop, and the names gathered so far are dropped.
    if (code) {
        spdlog::error("resources: cannot list {}: {}", directory.string(), code.message());
        return assets;
    }
    for (const std::string& path : paths) {
        if (auto asset = LoadText(path)) assets.push_back(std::move(asset));
    }
    return assets;
}

void ResourceStore::UnloadUnusedAssets() {
    // A count of 1 is the cache's own pointer, so nobody else holds the asset.
    std::erase_if(cache_, [](const auto& item) { return item.second.use_count() == 1; });
}

void ResourceStore::AddClip(std::string path, std::shared_ptr<const AudioClip> clip) {
    clips_.insert_or_assign(std::move(path), std::move(clip));
}

std::shared_ptr<const AudioClip> ResourceStore::LoadClip(std::string_view path) const {
    const auto it = clips_.find(path);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<NamedClip> ResourceStore::LoadAllClips(std::string_view folder) const {
    // The closing '/' keeps "Sounds" from matching "SoundsOld/Coin".
    const std::string prefix = folder.ends_with('/') ? std::string(folder) : std::string(folder) + "/";
    std::vector<NamedClip> clips;
    // The map is sorted, so the paths sharing a prefix stand together and the loop can stop at the
    // first that differs.
    for (auto it = clips_.lower_bound(prefix); it != clips_.end() && it->first.starts_with(prefix); ++it) {
        const std::string name = it->first.substr(prefix.size());
        // For "Sounds", the path "Sounds/Effects/Coin" leaves "Effects/Coin"; the '/' shows it
        // lies in a subfolder.
        if (name.find('/') == std::string::npos) clips.push_back({name, it->second});
    }
    return clips;
}
