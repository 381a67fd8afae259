/*
 * Answers the audio model like a real device and remembers what it was told. Creation,
 * destruction, start, pitch and loop go on to the silent backend, whose play heads decide when a
 * voice has finished, while gain, position, spatial settings, the listener and the master gain are
 * only stored. Each voice has an entry in one map from creation to destruction, and tests read
 * that map directly or through the two queries.
 */
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/backend/headless/SilentAudio.h"

// A silent backend (real play heads) that also keeps the last value of every call, so that tests
// can see what the audio model told the device.
class RecordingAudio final : public SilentAudio {
public:
    struct VoiceRecord {
        std::string clipName;
        // -1 stands until the first call, so a test can tell a value that was never sent from a 0
        // that was.
        float startOffset = -1.0f;
        float gain = -1.0f;
        float pitch = -1.0f;
        bool loop = false;
        glm::vec3 position{0.0f};
        VoiceSpatial spatial;
    };

    VoiceId CreateVoice() override {
        // At the limit the caller gets id 0 and no record is made: with voiceLimit 2 and two
        // voices counted, the third call returns 0.
        if (voiceCount() >= voiceLimit) return 0;
        const VoiceId id = SilentAudio::CreateVoice();
        records[id] = {};
        return id;
    }
    void DestroyVoice(VoiceId voice) override {
        SilentAudio::DestroyVoice(voice);
        records.erase(voice);
    }
    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) override {
        SilentAudio::StartVoice(voice, clip, offsetSeconds);
        // The clip is dereferenced here, so it must not be null.
        records[voice].clipName = clip->name();
        records[voice].startOffset = offsetSeconds;
    }
    void SetVoiceGain(VoiceId voice, float gain) override { records[voice].gain = gain; }
    void SetVoicePitch(VoiceId voice, float pitch) override {
        SilentAudio::SetVoicePitch(voice, pitch);
        records[voice].pitch = pitch;
    }
    void SetVoiceLoop(VoiceId voice, bool loop) override {
        SilentAudio::SetVoiceLoop(voice, loop);
        records[voice].loop = loop;
    }
    void SetVoicePosition(VoiceId voice, glm::vec3 position) override { records[voice].position = position; }
    void SetVoiceSpatial(VoiceId voice, const VoiceSpatial& spatial) override { records[voice].spatial = spatial; }
    void SetListenerPose(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override {
        listenerPosition = position;
        listenerForward = forward;
        listenerUp = up;
        ++listenerPoses;
    }
    void SetMasterGain(float gain) override { masterGain = gain; }

    /// Voices that are playing or paused.
    int soundingVoices() const {
        int count = 0;
        for (const auto& [id, record] : records) count += IsVoiceFinished(id) ? 0 : 1;
        return count;
    }
    /// The voice that last started `clipName`, or nullptr.
    const VoiceRecord* Find(const std::string& clipName) const {
        const VoiceRecord* found = nullptr;
        for (const auto& [id, record] : records) {
            // The map is walked by rising id and a later match replaces an earlier one: if voices
            // 2 and 5 both hold the clip, the record of 5 is returned. The pointer holds until
            // that voice is destroyed.
            if (record.clipName == clipName) found = &record;
        }
        return found;
    }

    size_t voiceLimit = std::numeric_limits<size_t>::max();
    std::map<VoiceId, VoiceRecord> records;
    glm::vec3 listenerPosition{0.0f};
    glm::vec3 listenerForward{0.0f};
    glm::vec3 listenerUp{0.0f};
    int listenerPoses = 0;
    float masterGain = -1.0f;
};
