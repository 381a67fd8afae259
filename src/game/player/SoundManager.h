#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class AudioClip;
class AudioSource;

/// The game's own player of short effects: one audio source per clip, addressed by index.
/// (The app frame's sound service is a different class.)
class SoundManager : public Behaviour {
public:
    inline static Ref<SoundManager> instance;
    std::vector<Ref<AudioSource>> audioSource;
    std::vector<std::shared_ptr<const AudioClip>> audioClips;  // (scene)

    inline static StaticReset resetStatics{[] { instance = nullptr; }};

    /// Plays sound `index` unless the player muted the sounds or it is still playing.
    void SetVoice(int index);
    /// Stops sound `index` if it is playing.
    void DisableVoice(int index);

protected:
    void Awake() override;

private:
    /// Source `index`, or nullptr (logged) when there is none.
    AudioSource* Source(int index) const;
};
