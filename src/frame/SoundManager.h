#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frame/BaseManager.h"

class AudioSource;

namespace Orvane::Playkit {

class SoundResourcesManager;

/// How one effect is played.
struct SoundEffectSetup {
    float delta = 0.03f;  // seconds of game clock before the same name may sound again
    std::string key;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    GameObject* spacialParent = nullptr;  // heard from this object's place when set
    float spacialMaxDistance = 10.0f;
};

/// The source that plays one effect name, and when that name may play again.
struct SoundElement {
    Ref<AudioSource> audioSource;
    double time = 0.0;  // game clock
};

/// The frame's sound service: named effects (one source per name and key, throttled, optionally
/// positional or looped) and one music track, all behind the app's and the player's switches.
/// Separate from the game's own sound player, which plays its effects by number.
class SoundManager : public BaseManager {
public:
    void PlayEffect(std::string_view song, float volume = 1.0f, std::string_view key = "", float delta = 0.03f);
    void PlayEffect(std::string_view song, float volume, float pitch, std::string_view key = "", float delta = 0.03f);
    // A key given as a literal is a key, not the loop flag of the next form.
    void PlayEffect(std::string_view song, float volume, float pitch, const char* key, float delta = 0.03f) {
        PlayEffect(song, volume, pitch, std::string_view(key), delta);
    }
    void PlayEffect(std::string_view song, float volume, float pitch, bool loop, std::string_view key = "",
                    float delta = 0.03f);
    void PlayEffect(std::string_view song, float volume, float pitch, GameObject* spacialParent,
                    float spacialMaxDistance, bool loop = false, std::string_view key = "", float delta = 0.03f);
    /// The common effect play.
    void PlayEffect(std::string_view song, const SoundEffectSetup& setup);

    // By element name: the song followed by the key it was played with.
    void PauseEffect(std::string_view song);
    void UnPauseEffect(std::string_view song);
    void StopEffect(std::string_view song);
    AudioSource* GetEffectAudioSource(std::string_view song);

    /// Plays `song` on the one looping music source.
    void PlayMusic(std::string_view song, float volume = 0.5f);
    void PauseMusic();
    /// Resumes only while music is allowed (the player may have switched it off meanwhile).
    void UnPauseMusic();
    void StopMusic();
    /// Resumes or pauses the music to follow the player's switch.
    void CheckStartStopMusic();
    /// The app offers music and the player has it on.
    bool CanMusic() const;

    /// The clip loader, and the source of the music (null before the first allowed play).
    SoundResourcesManager* resources() const { return _rc.get(); }
    AudioSource* musicSource() const { return _audioSourceMusics.get(); }

protected:
    void Awake() override;

private:
    /// A new child object named `name` (the type's name when empty) carrying a new T.
    template <class T>
    T* AddChildComponent(std::string name = "");
    SoundElement* FindElement(std::string_view name);

    Ref<AudioSource> _audioSourceMusics;
    std::map<std::string, SoundElement, std::less<>> _effects;
    Ref<SoundResourcesManager> _rc;
};

}  // namespace Orvane::Playkit
