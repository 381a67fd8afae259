#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

/// The sound device through OpenAL 1.1: one source per voice, one buffer per clip (its float
/// samples turned into 16-bit), made on the clip's first play and kept while the backend lives.
/// The game's left-handed positions are mirrored in z for OpenAL's right-handed space.
class AlAudio final : public AudioBackend {
public:
    /// Opens the default device; nullptr (one line logged) when there is none, so the caller keeps
    /// the silent backend.
    static std::unique_ptr<AlAudio> Open();
    ~AlAudio() override;
    AlAudio(const AlAudio&) = delete;
    AlAudio& operator=(const AlAudio&) = delete;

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
    /// OpenAL plays on its own clock: nothing to do.
    void Advance(float realSeconds) override;

    /// Float samples in [-1, 1] as 16-bit; values outside are clipped.
    static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

private:
    struct Voice {
        unsigned source = 0;
        glm::vec3 position{0.0f};
        bool positioned = false;  // a 3D voice; 2D voices sit on the listener
    };

    AlAudio(ALCdevice* device, ALCcontext* context);
    const Voice* Find(VoiceId voice) const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void PlaceVoice(const Voice& voice) const;

    ALCdevice* device_;
    ALCcontext* context_;
    bool perSourceDistanceModel_ = false;
    std::unordered_map<VoiceId, Voice> voices_;
    // Clips are kept alive with their buffers, so a clip's address is never reused for another.
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> buffers_;
    VoiceId nextId_ = 1;
};
