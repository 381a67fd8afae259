#pragma once

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/OVBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace Orvane {

/// How each kind of resource is loaded from the engine's store.
template <class T>
struct ResourceKind;

template <>
struct ResourceKind<TextAsset> {
    static constexpr const char* kName = "TextAsset";
    static std::shared_ptr<const TextAsset> Load(std::string_view path) { return Resources::LoadText(path); }
    static std::vector<std::pair<std::string, std::shared_ptr<const TextAsset>>> LoadAll(std::string_view folder) {
        std::vector<std::pair<std::string, std::shared_ptr<const TextAsset>>> all;
        for (auto& asset : Resources::LoadAllText(folder)) all.emplace_back(asset->name, std::move(asset));
        return all;
    }
};

template <>
struct ResourceKind<AudioClip> {
    static constexpr const char* kName = "AudioClip";
    static std::shared_ptr<const AudioClip> Load(std::string_view path) { return Resources::LoadClip(path); }
    static std::vector<std::pair<std::string, std::shared_ptr<const AudioClip>>> LoadAll(std::string_view folder) {
        std::vector<std::pair<std::string, std::shared_ptr<const AudioClip>>> all;
        for (NamedClip& named : Resources::LoadAllClips(folder)) all.emplace_back(named.name, std::move(named.clip));
        return all;
    }
};

/// Resources by name in load order; a later one of the same name takes the earlier one's place.
template <class T>
using ResourceDictionary = std::vector<std::pair<std::string, std::shared_ptr<const T>>>;

/// Base of the frame's resource loaders: loads by path, by numbered path and by folder, decodes
/// JSON, and frees what nothing uses any more one frame after being asked.
class AResourcesManager : public OVBehaviour {
public:
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) const {
        return ResourceKind<T>::Load(path);
    }
    /// path + startIndex, path + startIndex + 1, ... up to the first that is missing.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadIterator(std::string_view path, int startIndex) const;
    /// Every resource of kind T directly inside the folder `path`.
    template <class T>
    ResourceDictionary<T> LoadDictionary(std::string_view path) const;
    /// The text resource `file` decoded as T; nullopt when it is missing or does not decode (logged).
    template <class T>
    std::optional<T> LoadJson(std::string_view file) const;
    /// Frees the resources nothing refers to, at this loader's next frame.
    void UnloadUnusedAssets() { _needUnload = true; }

protected:
    void Update() override;
    /// Logs "[Playkit - Ressource Loader] " + message when the settings ask for resource logs.
    void DebugLog(std::string_view message) const;

    bool _needUnload = false;
};

template <class T>
std::vector<std::shared_ptr<const T>> AResourcesManager::LoadIterator(std::string_view path, int startIndex) const {
    std::vector<std::shared_ptr<const T>> items;
    for (int i = startIndex;; ++i) {
        auto item = Load<T>(std::string(path) + std::to_string(i));
        if (!item) break;
        items.push_back(std::move(item));
    }
    DebugLog("[" + std::string(path) + "] : " + std::to_string(items.size()) + " " + ResourceKind<T>::kName +
             " load !");
    return items;
}

template <class T>
ResourceDictionary<T> AResourcesManager::LoadDictionary(std::string_view path) const {
    ResourceDictionary<T> items;
    for (auto& entry : ResourceKind<T>::LoadAll(path)) {
        const std::string& name = entry.first;
        auto same = std::find_if(items.begin(), items.end(), [&name](const auto& item) { return item.first == name; });
        if (same != items.end()) {
            same->second = std::move(entry.second);
        } else {
            items.push_back(std::move(entry));
        }
    }
    DebugLog("[" + std::string(path) + "] : " + std::to_string(items.size()) + " " + ResourceKind<T>::kName +
             " load !");
    return items;
}

template <class T>
std::optional<T> AResourcesManager::LoadJson(std::string_view file) const {
    const auto asset = Resources::LoadText(file);
    if (!asset) {
        DebugLog("[JSON]: " + std::string(file) + " not found !");
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(asset->text, nullptr, false);
    try {
        if (!json.is_discarded()) return json.get<T>();
    } catch (const nlohmann::json::exception&) {
    }
    DebugLog("[JSON]: " + std::string(file) + " does not decode");
    return std::nullopt;
}

}  // namespace Orvane
