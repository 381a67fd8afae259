/*
 * Loads both clip dictionaries once at Awake, then answers lookups with a linear scan that matches
 * the whole name exactly.
 */
#include "frame/SoundResourcesManager.h"

#include <algorithm>

namespace Orvane::Playkit {

void SoundResourcesManager::Awake() {
    AResourcesManager::Awake();
    effects = LoadDictionary<AudioClip>(kEffectsPath);
    musics = LoadDictionary<AudioClip>(kMusicsPath);
}

std::shared_ptr<const AudioClip> SoundResourcesManager::Find(const ResourceDictionary<AudioClip>& clips,
                                                             std::string_view name) {
    const auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& entry) { return entry.first == name; });
    // An unknown name gives nullptr, so callers must test the result.
    return it == clips.end() ? nullptr : it->second;
}

}  // namespace Orvane::Playkit
