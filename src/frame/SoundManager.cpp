/*
 * Plays effects and music on audio sources made on demand, when the deployment and the player both
 * allow it. The short `PlayEffect` overloads pack their arguments into a `SoundEffectSetup` for
 * the last one, which finds the clip, throttles repeats and keeps one `SoundElement` per song and
 * key in `_effects`, where the pause, stop and lookup calls find it. Music has a single looping
 * source, created by `PlayMusic` and shared by the other music methods. Clips come from the
 * `SoundResourcesManager` child added in `Awake`.
 */
#include "frame/SoundManager.h"

#include <spdlog/spdlog.h>

#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/SoundResourcesManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace Orvane::Playkit {

namespace {

constexpr const char* kEffectNotFound = "[SOUNDMANAGER] EFFECT NOT FOUND ";

// Takes the getter as a member pointer, so effects and music share one test. A missing frame or
// data manager counts as a no.
bool PlayerAllows(const OVManager* frame, bool (OVDataManager::*stored)() const) {
    return frame && frame->dataManager && ((*frame->dataManager).*stored)();
}

}  // namespace

template <class T>
T* SoundManager::AddChildComponent(std::string name) {
    if (name.empty()) name = "SoundResourcesManager";
    GameObject* child = CreateObject(std::move(name), &gameObject());
    return child->AddComponent<T>();
}

void SoundManager::Awake() {
    BaseManager::Awake();
    _rc = AddChildComponent<SoundResourcesManager>();
}

void SoundManager::PlayEffect(std::string_view song, float volume, std::string_view key, float delta) {
    PlayEffect(song, SoundEffectSetup{.delta = delta, .key = std::string(key), .volume = volume});
}

void SoundManager::PlayEffect(std::string_view song, float volume, float pitch, std::string_view key, float delta) {
    PlayEffect(song, SoundEffectSetup{.delta = delta, .key = std::string(key), .volume = volume, .pitch = pitch});
}

void SoundManager::PlayEffect(std::string_view song, float volume, float pitch, bool loop, std::string_view key,
                              float delta) {
    PlayEffect(song, SoundEffectSetup{
                         .delta = delta, .key = std::string(key), .volume = volume, .pitch = pitch, .loop = loop});
}

// Designated initialisers have to follow the order in which the fields are declared, so reordering
// `SoundEffectSetup` means changing these calls too.
void SoundManager::PlayEffect(std::string_view song, float volume, float pitch, GameObject* spacialParent,
                              float spacialMaxDistance, bool loop, std::string_view key, float delta) {
    PlayEffect(song, SoundEffectSetup{.delta = delta,
                                      .key = std::string(key),
                                      .volume = volume,
                                      .pitch = pitch,
                                      .loop = loop,
                                      .spacialParent = spacialParent,
                                      .spacialMaxDistance = spacialMaxDistance});
}

void SoundManager::PlayEffect(std::string_view song, const SoundEffectSetup& setup) {
    const OVManager* frame = ovManager();
    // Returns before the clip is looked up, so with effects off an unknown song logs no error.
    if (!frame || !frame->ovConfig.SoundEffect || !PlayerAllows(frame, &OVDataManager::GetSoundEffect)) return;
    const auto clip = _rc ? SoundResourcesManager::Find(_rc->effects, song) : nullptr;
    if (!clip) {
        spdlog::error("{}{}", kEffectNotFound, song);
        return;
    }
    // Song and key together name the element, so one song can have several sources with their own
    // throttles: "hit" with key "a" becomes "hita".
    const std::string name = std::string(song) + setup.key;
    const double now = Time::timeAsDouble();
    auto it = _effects.find(name);
    // `time` is the earliest moment for the next play. With `delta` 0.1, a play at 5.0 s sets 5.1;
    // a call at 5.05 s is dropped, one at 5.2 s plays.
    if (it != _effects.end() && now < it->second.time) return;  // throttled
    if (it == _effects.end()) it = _effects.emplace(name, SoundElement{}).first;
    SoundElement& element = it->second;
    // The engine keeps an object in its parent's scene: a source moving under a parent of the
    // game scene is made anew there.
    GameObject* home = setup.spacialParent ? setup.spacialParent : &gameObject();
    if (element.audioSource && setup.spacialParent && &element.audioSource->gameObject().scene() != &home->scene()) {
        Destroy(&element.audioSource->gameObject());
        element.audioSource = nullptr;
    }
    if (!element.audioSource) {
        // New, moved to another scene, or its spatial parent was destroyed and took it along.
        GameObject* holder = CreateObject("AudioSourceEffects-" + std::string(song), home);
        element.audioSource = holder->AddComponent<AudioSource>();
    }
    element.time = now + setup.delta;
    AudioSource& source = *element.audioSource;
    source.SetVolume(setup.volume);
    source.SetPitch(setup.pitch);
    if (setup.spacialParent) {
        // Done on every spatial play, since the parent can differ from last time; the zero offset
        // puts the source right at it.
        source.gameObject().SetParent(setup.spacialParent, false);
        source.gameObject().SetLocalPosition(glm::vec3(0.0f));
        source.SetMaxDistance(setup.spacialMaxDistance);
        source.SetSpatialBlend(1.0f);
        source.SetRolloffMode(AudioRolloffMode::Linear);  // our custom curve: a straight fade to the edge
    }
    // A looping effect needs its clip and loop flag on the source itself: `PauseEffect` and
    // `UnPauseEffect` test that flag.
    if (!setup.loop) {
        source.PlayOneShot(clip);
    } else {
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play();
    }
}

// `name` is the joined song and key, so an effect played with a key is found by "hita", not by
// "hit".
SoundElement* SoundManager::FindElement(std::string_view name) {
    const auto it = _effects.find(name);
    return it == _effects.end() ? nullptr : &it->second;
}

void SoundManager::PauseEffect(std::string_view song) {
    SoundElement* element = FindElement(song);
    // An effect not played yet is passed over quietly; the error below is for one whose source is
    // gone or not looping.
    if (!element) return;
    if (element->audioSource && element->audioSource->loop()) {
        element->audioSource->Pause();
    } else {
        spdlog::error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING {}", song);
    }
}

void SoundManager::UnPauseEffect(std::string_view song) {
    SoundElement* element = FindElement(song);
    if (!element) return;
    if (element->audioSource && element->audioSource->loop()) {
        element->audioSource->UnPause();
    } else {
        spdlog::error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING {}", song);
    }
}

void SoundManager::StopEffect(std::string_view song) {
    if (AudioSource* source = GetEffectAudioSource(song)) source->Stop();
}

// Can give nullptr for a known effect too, when its source was destroyed along with its spatial
// parent.
AudioSource* SoundManager::GetEffectAudioSource(std::string_view song) {
    SoundElement* element = FindElement(song);
    if (!element) {
        spdlog::error("{}{}", kEffectNotFound, song);
        return nullptr;
    }
    return element->audioSource.get();
}

bool SoundManager::CanMusic() const {
    const OVManager* frame = ovManager();
    return frame && frame->ovConfig.SoundMusic && PlayerAllows(frame, &OVDataManager::GetSoundMusic);
}

void SoundManager::PlayMusic(std::string_view song, float volume) {
    if (!CanMusic()) return;
    // Made before the clip is looked up; an unknown song then leaves the source in place and its
    // current music untouched.
    if (!_audioSourceMusics) {
        _audioSourceMusics = CreateObject("AudioSourceMusics", &gameObject())->AddComponent<AudioSource>();
        _audioSourceMusics->SetLoop(true);
    }
    const auto clip = _rc ? SoundResourcesManager::Find(_rc->musics, song) : nullptr;
    if (!clip) {
        spdlog::error("[SOUNDMANAGER] MUSIC NOT FOUND {}", song);
        return;
    }
    _audioSourceMusics->SetClip(clip);
    _audioSourceMusics->SetVolume(volume);
    _audioSourceMusics->Play();
}

void SoundManager::PauseMusic() {
    if (_audioSourceMusics) _audioSourceMusics->Pause();
}

void SoundManager::UnPauseMusic() {
    // Resuming asks for permission again, because the player may have switched music off during
    // the pause; `PauseMusic` needs no such test.
    if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}

void SoundManager::StopMusic() {
    // Takes the clip away but keeps the source for the next `PlayMusic`.
    if (_audioSourceMusics) _audioSourceMusics->SetClip(nullptr);
}

void SoundManager::CheckStartStopMusic() {
    // No source means there is nothing to resume: a `PlayMusic` refused by `CanMusic` isn't
    // remembered for later.
    if (!_audioSourceMusics) return;
    if (PlayerAllows(ovManager(), &OVDataManager::GetSoundMusic)) {
        _audioSourceMusics->UnPause();
    } else {
        _audioSourceMusics->Pause();
    }
}

}  // namespace Orvane::Playkit
