#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/resources/TextAsset.h"

/// The game's view of the current engine's assets (see `ResourceStore` for the path rules).
class Resources {
public:
    /// The text asset at `path` ("Maps/default"), or nullptr (logged) when there is none.
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    /// Every text asset directly inside `folder`, sorted by path.
    static std::vector<std::shared_ptr<const TextAsset>> LoadAllText(std::string_view folder);
    /// See `ResourceStore::AddClip`, `LoadClip` and `LoadAllClips`.
    static void AddClip(std::string path, std::shared_ptr<const AudioClip> clip);
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
    static std::vector<NamedClip> LoadAllClips(std::string_view folder);
    /// Forgets cached assets that nobody else holds.
    static void UnloadUnusedAssets();
};
