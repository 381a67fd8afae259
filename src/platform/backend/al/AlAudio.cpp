/*
 * Plays the game's voices through OpenAL. Open brings up the device and a current context, and the
 * constructor then settles how distance fades sound. CreateVoice hands out an id for a source, and
 * later calls look that id up in voices_, where an unknown id makes them do nothing or return a
 * resting value. StartVoice takes its sound from BufferFor, which fills the buffer cache on
 * demand. Position and 2D/3D choice are both remembered per voice, so a change to either one can
 * place the source again through PlaceVoice.
 */
#include "platform/backend/al/AlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
// The browser's OpenAL has no extensions header; the one name used from it, as OpenAL Soft defines it.
#define AL_SOURCE_DISTANCE_MODEL 0x200
#else
#include <AL/alext.h>
#endif
#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/AudioClip.h"

namespace {

// OpenAL's axes are right-handed: the game's +z forward is OpenAL's -z.
glm::vec3 ToAl(glm::vec3 v) { return {v.x, v.y, -v.z}; }

}  // namespace

std::unique_ptr<AlAudio> AlAudio::Open() {
    // OpenAL Soft reports a missing device on its own in several lines; one of ours is enough.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        spdlog::info("no audio device: playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Creating a context and making it current can fail separately. A context that was made but
    // refused has to be destroyed before its device is closed, as a device does not close while it
    // still has a context.
    if (!context || !alcMakeContextCurrent(context)) {
        spdlog::info("the audio device refused a context: playing silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AlAudio>(new AlAudio(device, context));
}

// Expects the context to be current already, since the model and the extension query act on the
// current context. The inverse clamped model set first is what every source follows when the
// per-source extension is absent, whatever rolloff its voice asks for.
AlAudio::AlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    perSourceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    if (perSourceDistanceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
}

// The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so the
// sources go first. The context must then stop being current before it is destroyed, and the
// device closes last.
AlAudio::~AlAudio() {
    for (auto& [id, voice] : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::vector<int16_t> AlAudio::ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // NaN is turned into silence first because clamp would pass it through and lround has no
        // defined result for it. Scaling by 32767 on both sides keeps the range symmetric: 1
        // becomes 32767, -1 becomes -32767 and 0.5 (16383.5) rounds to 16384.
        const float clipped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        return static_cast<int16_t>(std::lround(clipped * 32767.0f));
    });
    return pcm;
}

const AlAudio::Voice* AlAudio::Find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId AlAudio::CreateVoice() {
    // Clears an error left by an earlier call, so that the check below sees the outcome of
    // alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: the caller drops this play
    const VoiceId id = nextId_++;
    voices_[id] = Voice{source};
    // A new voice starts as 2D, so it is placed on the listener until SetVoiceSpatial says
    // otherwise.
    PlaceVoice(voices_[id]);
    return id;
}

void AlAudio::DestroyVoice(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

// Returns the clip's cached buffer or makes it. A clip without samples but 0.5 s long at 44100 Hz
// gets 22050 zero samples; the lower bound of 1 keeps even a zero length from giving an empty
// buffer.
unsigned AlAudio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    std::vector<int16_t> pcm = ToPcm16(clip->samples());
    if (pcm.empty()) {
        // A clip that only has a length plays as silence of that length.
        pcm.assign(static_cast<size_t>(std::max(1.0f, clip->length() * static_cast<float>(clip->sampleRate()))), 0);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate());
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

void AlAudio::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) {
    const Voice* found = Find(voice);
    if (!found || !clip) return;
    // OpenAL does not let the buffer of a playing or paused source be changed, so the source is
    // stopped first. The offset comes after the buffer it refers to and before the play that
    // starts from it.
    alSourceStop(found->source);
    alSourcei(found->source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(found->source, AL_SEC_OFFSET, std::max(offsetSeconds, 0.0f));
    alSourcePlay(found->source);
}

void AlAudio::PauseVoice(VoiceId voice) {
    if (const Voice* found = Find(voice)) {
        ALint state = 0;
        alGetSourcei(found->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(found->source);
    }
}

void AlAudio::ResumeVoice(VoiceId voice) {
    if (const Voice* found = Find(voice)) {
        ALint state = 0;
        alGetSourcei(found->source, AL_SOURCE_STATE, &state);
        // Only a paused source may be played here: alSourcePlay on one that is playing would start
        // it over, and on one that has ended would sound it again.
        if (state == AL_PAUSED) alSourcePlay(found->source);
    }
}

void AlAudio::StopVoice(VoiceId voice) {
    if (const Voice* found = Find(voice)) alSourceStop(found->source);
}

void AlAudio::SetVoiceGain(VoiceId voice, float gain) {
    if (const Voice* found = Find(voice)) alSourcef(found->source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void AlAudio::SetVoicePitch(VoiceId voice, float pitch) {
    // The floor keeps zero and negative pitches from OpenAL; a voice asked for pitch 0 creeps on
    // at a hundredth of its speed.
    if (const Voice* found = Find(voice)) alSourcef(found->source, AL_PITCH, std::max(pitch, 0.01f));
}

void AlAudio::SetVoiceLoop(VoiceId voice, bool loop) {
    if (const Voice* found = Find(voice)) alSourcei(found->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AlAudio::SetVoicePosition(VoiceId voice, glm::vec3 position) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.position = position;
    PlaceVoice(it->second);
}

void AlAudio::SetVoiceSpatial(VoiceId voice, const VoiceSpatial& spatial) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const ALuint source = it->second.source;
    // OpenAL has no mix of 2D and 3D: a voice that is mostly positioned is positioned.
    it->second.positioned = spatial.blend >= 0.5f;
    alSourcef(source, AL_REFERENCE_DISTANCE, spatial.minDistance);
    // With minDistance 10 and maxDistance 5 the source gets 10 for both, so the range is never
    // reversed.
    alSourcef(source, AL_MAX_DISTANCE, std::max(spatial.maxDistance, spatial.minDistance));
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    if (perSourceDistanceModel_) {
        alSourcei(
            source, AL_DISTANCE_MODEL,
            spatial.rolloff == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    }
    // Must follow the change of `positioned`, as a voice switching between 2D and 3D needs its
    // relative flag and position rewritten.
    PlaceVoice(it->second);
}

void AlAudio::PlaceVoice(const Voice& voice) const {
    // A relative source at the origin moves with the listener, so a 2D voice has neither direction
    // nor distance fade; its stored position waits until it becomes 3D.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, voice.positioned ? AL_FALSE : AL_TRUE);
    const glm::vec3 at = voice.positioned ? ToAl(voice.position) : glm::vec3(0.0f);
    alSource3f(voice.source, AL_POSITION, at.x, at.y, at.z);
}

bool AlAudio::IsVoiceFinished(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (!found) return true;
    ALint state = 0;
    alGetSourcei(found->source, AL_SOURCE_STATE, &state);
    // A voice that was created but not yet started is in the initial state and so counts as
    // finished, like one that ended or an unknown id.
    return state != AL_PLAYING && state != AL_PAUSED;
}

float AlAudio::VoiceTime(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (!found || IsVoiceFinished(voice)) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(found->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AlAudio::SetListenerPose(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 at = ToAl(position), ahead = ToAl(forward), top = ToAl(up);
    alListener3f(AL_POSITION, at.x, at.y, at.z);
    // OpenAL wants the forward vector and then the up vector in one array of six; both are
    // mirrored like positions, so forward (0, 0, 1) goes in as (0, 0, -1).
    const ALfloat orientation[6] = {ahead.x, ahead.y, ahead.z, top.x, top.y, top.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void AlAudio::SetMasterGain(float gain) { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

void AlAudio::Advance(float) {}
