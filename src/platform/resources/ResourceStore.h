#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/TextAsset.h"

class AudioClip;

/// A clip and the name it is known by: the last part of its path.
struct NamedClip {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
};

/// The assets of one engine, read by path from a root folder and cached while anyone holds them.
/// Paths are relative to the root with '/' between folders and no extension ("Maps/default" reads
/// "Maps/default.json", else "Maps/default.txt"); they match case-sensitively. Paths count as
/// outside input: absolute ones and any ".." are refused, so nothing outside the root is read.
class ResourceStore {
public:
    /// `root` is the assets folder; it is not read until the first load.
    explicit ResourceStore(std::filesystem::path root);

    /// The text asset at `path`, shared with every other holder; nullptr (logged) when it is
    /// missing, unreadable or the path is refused. Reads the disk only when not cached.
    std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    /// Every text asset directly inside `folder` (not in its subfolders), sorted by path; empty
    /// (logged) when the folder is missing or refused. "" is the root itself.
    std::vector<std::shared_ptr<const TextAsset>> LoadAllText(std::string_view folder);
    /// Forgets cached assets that nobody else holds, so the next load reads the disk again.
    void UnloadUnusedAssets();

    /// Makes `clip` loadable at `path` ("Sounds/Effects/Coin") for the store's lifetime: the
    /// game's sounds are made at start, not read from files. A later clip at the path replaces it.
    void AddClip(std::string path, std::shared_ptr<const AudioClip> clip);
    /// The clip at `path`, or nullptr when none was added there.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) const;
    /// Every clip added directly inside `folder`, sorted by path.
    std::vector<NamedClip> LoadAllClips(std::string_view folder) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> cache_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};
