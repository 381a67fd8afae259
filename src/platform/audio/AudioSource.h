#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

class AudioClip;

/// Plays clips at its object's position. It has one main voice (`Play`, `Pause`, `UnPause`,
/// `Stop`, `isPlaying`, `time`) and any number of overlapping one-shots beside it.
///
/// - `isPlaying` and `time` follow the main voice only; one-shots never change them.
/// - `Pause` and `UnPause` hold and release every voice of the source, `Stop` ends them all.
/// - Disabling the source or deactivating its object stops every voice; enabling it again does not
///   resume them. `playOnAwake` plays the clip each time the source is enabled.
/// - Sound runs on real time: the game's time scale neither slows nor stops it.
/// - Settings take effect on sounding voices at the end of the frame (`AudioSystem::Update`).
class AudioSource final : public Component {
public:
    static constexpr float kMinPitch = 0.01f;

    AudioSource() = default;
    /// Copies the settings, not what is playing.
    AudioSource(const AudioSource& other) : Component(other), settings_(other.settings_) {}

    const std::shared_ptr<const AudioClip>& clip() const { return settings_.clip; }
    /// A different clip (null included) stops the main voice; one-shots go on.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return settings_.volume; }
    /// Linear, clamped to 0..1.
    void SetVolume(float volume);
    float pitch() const { return settings_.pitch; }
    /// Playback rate, at least kMinPitch: 2 plays in half the time, an octave higher.
    void SetPitch(float pitch);
    bool loop() const { return settings_.loop; }
    /// Looping applies to the main voice only.
    void SetLoop(bool loop);
    float spatialBlend() const { return settings_.spatial.blend; }
    /// 0 is heard the same everywhere (2D), 1 fades and pans with the listener (3D); clamped to 0..1.
    void SetSpatialBlend(float blend);
    float minDistance() const { return settings_.spatial.minDistance; }
    /// Metres within which a 3D voice is at full volume; at least 0.
    void SetMinDistance(float metres);
    float maxDistance() const { return settings_.spatial.maxDistance; }
    /// Metres where the fade of a 3D voice ends; at least 0.
    void SetMaxDistance(float metres);
    AudioRolloffMode rolloffMode() const { return settings_.spatial.rolloff; }
    void SetRolloffMode(AudioRolloffMode mode);
    /// Off unless asked for.
    bool playOnAwake() const { return settings_.playOnAwake; }
    void SetPlayOnAwake(bool play) { settings_.playOnAwake = play; }

    /// Plays the clip on the main voice from its beginning (restarting it if it sounds). Logs and
    /// does nothing when the source is not active and enabled, or has no clip.
    void Play();
    /// Plays `clip` once beside whatever sounds, at volume × `volumeScale` (clamped to 0..1).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    /// Holds every sounding voice at its play head.
    void Pause();
    /// Releases the voices held by `Pause`.
    void UnPause();
    /// Ends the main voice and every one-shot; `time` goes back to 0.
    void Stop();
    /// The main voice sounds (false while paused).
    bool isPlaying() const { return main_.state == VoiceState::Playing; }
    /// Play head of the main voice in seconds of clip time; 0 when stopped.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Settings {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playOnAwake = false;
        VoiceSpatial spatial;
    };
    enum class VoiceState { Stopped, Playing, Paused };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        VoiceState state = VoiceState::Stopped;
    };

    bool CanPlay(const char* what, const AudioClip* clip) const;
    void StartVoice(AudioBackend& backend, Voice& voice, float offsetSeconds) const;
    void PushSettings(AudioBackend& backend, const Voice& voice) const;
    void SetHeld(bool held);
    void ReleaseVoices();
    /// Called by AudioSystem once a frame: forgets finished voices, then pushes settings and position.
    void Sync(AudioBackend& backend);
    /// Called by AudioSystem when the backend changes: voices go on in `to` where they were in `from`.
    void MoveVoices(AudioBackend& from, AudioBackend& to);
    void MarkChanged() { settingsChanged_ = true; }

    Settings settings_;
    // The main voice keeps its backend voice from its first play until the source goes idle.
    Voice main_;
    std::vector<Voice> oneShots_;  // all sounding or paused
    bool settingsChanged_ = false;
};
