#pragma once

#include "frame/AResourcesManager.h"

namespace Orvane::Playkit {

/// The sound service's clips by name: every clip under "Sounds/Effects" and "Sounds/Musics",
/// loaded at creation.
class SoundResourcesManager : public AResourcesManager {
public:
    static constexpr const char* kEffectsPath = "Sounds/Effects";
    static constexpr const char* kMusicsPath = "Sounds/Musics";

    ResourceDictionary<AudioClip> effects;
    ResourceDictionary<AudioClip> musics;

    /// The clip of that name, or nullptr.
    static std::shared_ptr<const AudioClip> Find(const ResourceDictionary<AudioClip>& clips, std::string_view name);

protected:
    void Awake() override;
};

}  // namespace Orvane::Playkit
