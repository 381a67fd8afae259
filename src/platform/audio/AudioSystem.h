#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Object.h"

class AudioSource;
class AudioListener;

/// The engine's sound: owns the backend, knows every live source and listener, and at the end of
/// each frame moves the backend on by the frame's real time, forgets the voices that ended, and
/// pushes settings, positions and the listener's pose.
class AudioSystem {
public:
    /// Starts with the silent backend.
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Takes ownership of `backend`; voices that sound or are paused go on in it from their
    /// play heads. Null is logged and refused.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// Valid until the next SetBackend; do not keep it across frames.
    AudioBackend& backend() { return *backend_; }

    /// Master volume, 0..1 (clamped); kept while muted.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Silences everything without changing `volume` (the game's sound switch).
    bool muted() const { return muted_; }
    void SetMuted(bool muted);

    /// The listener being heard, or nullptr.
    AudioListener* listener() const;
    /// Live (enabled and active) sources; for tests and diagnostics.
    size_t sourceCount() const { return sources_.size(); }

    /// End of the frame: reads `Time::unscaledDeltaTime()`. O(live sources + voices).
    void Update();

private:
    friend class AudioSource;
    friend class AudioListener;

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void PushMasterGain();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;      // in the order they went live
    std::vector<Ref<AudioListener>> listeners_;  // the first is heard
    float volume_ = 1.0f;
    bool muted_ = false;
};
