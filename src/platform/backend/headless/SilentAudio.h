#pragma once

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

/// The backend of headless runs and tests: plays nothing, but keeps each voice's play head on
/// the real frame time × pitch, so voices end, loop and pause as they would on a device.
class SilentAudio : public AudioBackend {
public:
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetVoiceLoop(VoiceId voice, bool loop) override;
    void SetVoicePosition(VoiceId voice, glm::vec3 position) override;
    void SetVoiceSpatial(VoiceId voice, const VoiceSpatial& spatial) override;
    bool IsVoiceFinished(VoiceId voice) const override;
    float VoiceTime(VoiceId voice) const override;
    void SetListenerPose(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override;
    void SetMasterGain(float gain) override;
    /// Moves every playing voice's head by `realSeconds` × its pitch. O(voices).
    void Advance(float realSeconds) override;

    /// Voices created and not yet destroyed; for tests and diagnostics.
    size_t voiceCount() const { return voices_.size(); }

private:
    enum class State { Idle, Playing, Paused };
    struct Voice {
        State state = State::Idle;
        double head = 0.0;    // seconds of clip time
        double length = 0.0;  // of the clip being played
        float pitch = 1.0f;
        bool loop = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};
