/*
 * Simulates playback by clock alone: a voice is a small state machine whose play head is moved by
 * Advance. StartVoice sets the head and length, pausing and resuming only switch the state, and a
 * voice that runs out goes back to Idle, which is what IsVoiceFinished reports. Gain, position and
 * listener settings have no effect on timing and are dropped. Calls with an unknown voice id do
 * nothing or return a default.
 */
#include "platform/backend/headless/SilentAudio.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

SilentAudio::Voice* SilentAudio::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudio::Voice* SilentAudio::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId SilentAudio::CreateVoice() {
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{});
    return id;
}

void SilentAudio::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void SilentAudio::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) {
    Voice* found = Find(voice);
    // Without a clip the voice keeps whatever it was doing.
    if (!found || !clip) return;
    found->state = State::Playing;
    // Only the length is copied, so the voice does not hold on to the clip. Pitch and loop are
    // separate settings and survive a restart.
    found->length = clip->length();
    found->head = offsetSeconds > 0.0f ? offsetSeconds : 0.0;
}

void SilentAudio::PauseVoice(VoiceId voice) {
    Voice* found = Find(voice);
    // Pausing an idle voice must not make it Paused, or a later resume would set it playing.
    if (found && found->state == State::Playing) found->state = State::Paused;
}

void SilentAudio::ResumeVoice(VoiceId voice) {
    Voice* found = Find(voice);
    if (found && found->state == State::Paused) found->state = State::Playing;
}

void SilentAudio::StopVoice(VoiceId voice) {
    if (Voice* found = Find(voice)) {
        found->state = State::Idle;
        found->head = 0.0;
    }
}

void SilentAudio::SetVoiceGain(VoiceId, float) {}

void SilentAudio::SetVoicePitch(VoiceId voice, float pitch) {
    if (Voice* found = Find(voice)) found->pitch = pitch;
}

void SilentAudio::SetVoiceLoop(VoiceId voice, bool loop) {
    if (Voice* found = Find(voice)) found->loop = loop;
}

void SilentAudio::SetVoicePosition(VoiceId, glm::vec3) {}

void SilentAudio::SetVoiceSpatial(VoiceId, const VoiceSpatial&) {}

bool SilentAudio::IsVoiceFinished(VoiceId voice) const {
    const Voice* found = Find(voice);
    // A paused voice is not finished, while a destroyed or unknown one is.
    return !found || found->state == State::Idle;
}

float SilentAudio::VoiceTime(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found ? static_cast<float>(found->head) : 0.0f;
}

void SilentAudio::SetListenerPose(glm::vec3, glm::vec3, glm::vec3) {}

void SilentAudio::SetMasterGain(float) {}

void SilentAudio::Advance(float realSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(realSeconds > 0.0f)) return;
    for (auto& [id, voice] : voices_) {
        if (voice.state != State::Playing) continue;
        voice.head += static_cast<double>(realSeconds) * voice.pitch;
        if (voice.head < voice.length) continue;
        // A clip of no length has nothing to repeat, so it ends even when looping.
        if (voice.loop && voice.length > 0.0) {
            // The overshoot is carried into the next round to keep loops in time: a 2 s clip at
            // 1.9 s advanced by 0.3 s continues at 0.2 s.
            voice.head = std::fmod(voice.head, voice.length);
        } else {
            voice.state = State::Idle;
            voice.head = 0.0;
        }
    }
}
