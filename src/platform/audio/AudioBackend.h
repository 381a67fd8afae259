#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/audio/VoiceSpatial.h"

class AudioClip;

/// A voice of the backend, 0 meaning none. One voice plays one clip at a time; with OpenAL it is
/// one source, and the clip's samples go into a buffer the backend keeps per clip.
using VoiceId = uint32_t;

/// What a sound device must provide. The engine's audio model (`AudioSource`, `AudioListener`,
/// `AudioSystem`) decides what plays; a backend only plays it and reports where each voice is.
/// All calls come from the game's thread. Calls with an unknown voice are ignored. Positions are
/// world coordinates in metres, y up.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// A new, idle voice; 0 when the backend has no voice left (the caller drops that play).
    virtual VoiceId CreateVoice() = 0;
    /// Stops the voice and frees it; its id may be handed out again.
    virtual void DestroyVoice(VoiceId voice) = 0;

    /// Plays `clip` from `offsetSeconds` of clip time, replacing what the voice played. The
    /// backend may keep the clip alive while it needs its samples.
    virtual void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) = 0;
    /// Freezes the play head; `ResumeVoice` goes on from there. Ignored unless playing.
    virtual void PauseVoice(VoiceId voice) = 0;
    /// Ignored unless paused.
    virtual void ResumeVoice(VoiceId voice) = 0;
    /// Ends the play; the voice stays allocated and idle.
    virtual void StopVoice(VoiceId voice) = 0;

    /// Linear gain, 0 to 1, before the master gain.
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    /// Playback rate, > 0: 2 plays twice as fast and an octave higher.
    virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
    virtual void SetVoiceLoop(VoiceId voice, bool loop) = 0;
    virtual void SetVoicePosition(VoiceId voice, glm::vec3 position) = 0;
    virtual void SetVoiceSpatial(VoiceId voice, const VoiceSpatial& spatial) = 0;

    /// True once the voice has nothing more to play: never started, stopped, or a non-looping
    /// clip ran to its end. False while it plays or is paused. Cheap; asked every frame.
    virtual bool IsVoiceFinished(VoiceId voice) const = 0;
    /// The play head in seconds of clip time (within the clip while looping); 0 when idle.
    virtual float VoiceTime(VoiceId voice) const = 0;

    /// Where 3D voices are heard from: unit `forward` and `up` vectors.
    virtual void SetListenerPose(glm::vec3 position, glm::vec3 forward, glm::vec3 up) = 0;
    /// Gain of everything, 0 to 1 (the game's sound switch and volume).
    virtual void SetMasterGain(float gain) = 0;

    /// Once a frame, with the real seconds since the last call (never scaled by the game's time
    /// scale). A device that plays on its own clock has nothing to do here.
    virtual void Advance(float realSeconds) = 0;
};
