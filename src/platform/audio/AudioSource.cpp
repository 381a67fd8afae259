/*
 * Turns play requests into backend voices and keeps a record of each voice's state. The main voice
 * is created on first play and reused after a stop, while each one-shot gets its own voice,
 * destroyed once it ends. Most setters only store a value and raise a flag; `Sync` later pushes
 * the flagged settings, follows the object's position and retires finished voices. The end of a
 * clip therefore shows in the recorded state only after the next `Sync`.
 */
#include "platform/audio/AudioSource.h"

#include <spdlog/spdlog.h>
#include <limits>
#include <utility>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace {

// Also maps NaN to `low`, so that no NaN gain or pitch ever reaches the device.
float ClampSetting(float value, float low, float high = std::numeric_limits<float>::max()) {
    // Comparisons with NaN are false, so the negated test catches it; `value < low` would let NaN
    // fall through and return `high`.
    if (!(value >= low)) return low;
    return value <= high ? value : high;
}

AudioBackend& Backend() { return Engine::Current().audio().backend(); }

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Assigning the same clip again leaves the main voice sounding.
    if (clip == settings_.clip) return;
    if (main_.state != VoiceState::Stopped) {
        // The voice is stopped but not destroyed, so `main_.id` stays valid for the next `Play`.
        Backend().StopVoice(main_.id);
        main_.state = VoiceState::Stopped;
    }
    settings_.clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = ClampSetting(volume, 0.0f, 1.0f);
    MarkChanged();
}

void AudioSource::SetPitch(float pitch) {
    settings_.pitch = ClampSetting(pitch, kMinPitch);
    MarkChanged();
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    MarkChanged();
}

void AudioSource::SetSpatialBlend(float blend) {
    settings_.spatial.blend = ClampSetting(blend, 0.0f, 1.0f);
    MarkChanged();
}

void AudioSource::SetMinDistance(float metres) {
    settings_.spatial.minDistance = ClampSetting(metres, 0.0f);
    MarkChanged();
}

void AudioSource::SetMaxDistance(float metres) {
    settings_.spatial.maxDistance = ClampSetting(metres, 0.0f);
    MarkChanged();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    settings_.spatial.rolloff = mode;
    MarkChanged();
}

bool AudioSource::CanPlay(const char* what, const AudioClip* clip) const {
    if (!isActiveAndEnabled()) {
        spdlog::warn("{} on '{}': its audio source is disabled or its object inactive", what, gameObject().name());
        return false;
    }
    if (!clip) {
        spdlog::warn("{} on '{}': no clip", what, gameObject().name());
        return false;
    }
    return true;
}

void AudioSource::PushSettings(AudioBackend& backend, const Voice& voice) const {
    // Both factors lie in 0..1, so the product does too: volume 0.5 with scale 0.4 gives gain 0.2.
    backend.SetVoiceGain(voice.id, settings_.volume * voice.volumeScale);
    backend.SetVoicePitch(voice.id, settings_.pitch);
    // The address tells the main voice from a one-shot. A looping one-shot would never finish, and
    // `Sync` would never free its voice.
    backend.SetVoiceLoop(voice.id, &voice == &main_ && settings_.loop);
    backend.SetVoiceSpatial(voice.id, settings_.spatial);
}

void AudioSource::StartVoice(AudioBackend& backend, Voice& voice, float offsetSeconds) const {
    // Settings and position go in before the start, so the voice does not begin with stale values.
    PushSettings(backend, voice);
    backend.SetVoicePosition(voice.id, gameObject().position());
    backend.StartVoice(voice.id, voice.clip, offsetSeconds);
    voice.state = VoiceState::Playing;
}

void AudioSource::Play() {
    if (!CanPlay("Play", settings_.clip.get())) return;
    AudioBackend& backend = Backend();
    if (main_.id == 0) main_.id = backend.CreateVoice();
    if (main_.id == 0) {
        spdlog::warn("Play on '{}': the sound device has no voice left", gameObject().name());
        return;
    }
    // The voice holds its own reference to the clip, which `MoveVoices` needs to start it again on
    // another backend.
    main_.clip = settings_.clip;
    StartVoice(backend, main_, 0.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip.get())) return;
    AudioBackend& backend = Backend();
    // The voice is obtained before the list grows, so a failure leaves no entry without a backend
    // voice.
    const VoiceId id = backend.CreateVoice();
    if (id == 0) {
        spdlog::warn("PlayOneShot on '{}': the sound device has no voice left", gameObject().name());
        return;
    }
    Voice& voice = oneShots_.emplace_back();
    voice.id = id;
    voice.clip = std::move(clip);
    voice.volumeScale = ClampSetting(volumeScale, 0.0f, 1.0f);
    StartVoice(backend, voice, 0.0f);
}

void AudioSource::SetHeld(bool held) {
    if (main_.state == VoiceState::Stopped && oneShots_.empty()) return;
    AudioBackend& backend = Backend();
    // Only voices in this state are switched, so a second `Pause` or an `UnPause` with nothing
    // held changes nothing.
    const VoiceState from = held ? VoiceState::Playing : VoiceState::Paused;
    auto apply = [&backend, held, from](Voice& voice) {
        if (voice.state != from) return;
        if (held) {
            backend.PauseVoice(voice.id);
        } else {
            backend.ResumeVoice(voice.id);
        }
        voice.state = held ? VoiceState::Paused : VoiceState::Playing;
    };
    apply(main_);
    for (Voice& voice : oneShots_) apply(voice);
}

void AudioSource::Pause() { SetHeld(true); }

void AudioSource::UnPause() { SetHeld(false); }

void AudioSource::Stop() {
    if (main_.state == VoiceState::Stopped && oneShots_.empty()) return;
    AudioBackend& backend = Backend();
    if (main_.state != VoiceState::Stopped) {
        backend.StopVoice(main_.id);
        main_.state = VoiceState::Stopped;
    }
    // One-shot voices are never reused, so they are destroyed, while the main voice above is
    // merely stopped.
    for (const Voice& voice : oneShots_) backend.DestroyVoice(voice.id);
    oneShots_.clear();
}

float AudioSource::time() const { return main_.state == VoiceState::Stopped ? 0.0f : Backend().VoiceTime(main_.id); }

void AudioSource::ReleaseVoices() {
    // Tests the id rather than the state, because a stopped main voice still occupies a backend
    // voice that has to be freed.
    if (main_.id == 0 && oneShots_.empty()) return;
    AudioBackend& backend = Backend();
    if (main_.id != 0) backend.DestroyVoice(main_.id);
    // Clears the id as well, so the next `Play` creates a fresh voice instead of using the
    // destroyed one.
    main_ = Voice{};
    for (const Voice& voice : oneShots_) backend.DestroyVoice(voice.id);
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    Engine::Current().audio().AddSource(*this);
    if (settings_.playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Always runs before the source is destroyed, so the backend never keeps a voice of ours.
    ReleaseVoices();
    Engine::Current().audio().RemoveSource(*this);
}

void AudioSource::Sync(AudioBackend& backend) {
    // The flag is cleared even when nothing sounds; no change is lost, since `StartVoice` pushes
    // all settings itself.
    const bool changed = std::exchange(settingsChanged_, false);
    if (main_.state != VoiceState::Stopped && backend.IsVoiceFinished(main_.id)) main_.state = VoiceState::Stopped;
    std::erase_if(oneShots_, [&backend](const Voice& voice) {
        if (!backend.IsVoiceFinished(voice.id)) return false;
        // The id must be freed here, as erasing the entry discards the only record of it.
        backend.DestroyVoice(voice.id);
        return true;
    });
    if (main_.state == VoiceState::Stopped && oneShots_.empty()) return;

    const glm::vec3 position = gameObject().position();
    auto push = [this, &backend, changed, position](const Voice& voice) {
        // Settings are pushed only after a change, but the position goes out on every call because
        // the object may have moved.
        if (changed) PushSettings(backend, voice);
        backend.SetVoicePosition(voice.id, position);
    };
    if (main_.state != VoiceState::Stopped) push(main_);
    for (const Voice& voice : oneShots_) push(voice);
}

void AudioSource::MoveVoices(AudioBackend& from, AudioBackend& to) {
    // Moves one voice; false when it could not go on in `to`.
    auto move = [this, &from, &to](Voice& voice) {
        // The play head and state are read first, since the old voice is gone after
        // `DestroyVoice`.
        const float offset = from.VoiceTime(voice.id);
        const VoiceState state = voice.state;
        from.DestroyVoice(voice.id);
        // A stopped main voice gets no replacement; its id of 0 makes the next `Play` create one
        // on the new backend.
        voice.id = state == VoiceState::Stopped ? 0 : to.CreateVoice();
        if (voice.id == 0) {
            voice.state = VoiceState::Stopped;
            return false;
        }
        StartVoice(to, voice, offset);
        // `StartVoice` always leaves a voice playing, so one paused at 2.5 seconds is started at
        // 2.5 and held again at once.
        if (state == VoiceState::Paused) {
            to.PauseVoice(voice.id);
            voice.state = VoiceState::Paused;
        }
        return true;
    };
    // The result can be ignored: on failure `move` has already left the main voice stopped with id
    // 0, whereas a failed one-shot must leave the list.
    if (main_.id != 0) move(main_);
    std::erase_if(oneShots_, [&move](Voice& voice) { return !move(voice); });
}
