/*
 * Gives each clip its own audio source and plays or stops it by index. Awake builds the sources
 * and pairs them with the clips in order. SetVoice and DisableVoice then find theirs through
 * Source, which logs a bad index and gives nullptr.
 */
#include "game/player/SoundManager.h"

#include <spdlog/spdlog.h>

#include "game/shared/StoredKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

void SoundManager::Awake() {
    // The first one to wake stays the shared instance.
    if (!instance) instance = this;
    for (size_t i = 0; i < audioClips.size(); ++i) gameObject().AddComponent<AudioSource>();
    audioSource.clear();
    // Collects all sources on the object, so one that was there before is counted too.
    for (AudioSource* source : gameObject().GetComponents<AudioSource>()) audioSource.emplace_back(source);
    for (size_t i = 0; i < audioSource.size() && i < audioClips.size(); ++i) {
        audioSource[i]->SetClip(audioClips[i]);
        audioSource[i]->SetPlayOnAwake(false);
    }
}

AudioSource* SoundManager::Source(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= audioSource.size()) {
        spdlog::warn("the sound player has no sound {}", index);
        return nullptr;
    }
    return audioSource[static_cast<size_t>(index)].get();
}

void SoundManager::SetVoice(int index) {
    AudioSource* source = Source(index);
    // "SoundActive" 1 means the player muted the effects with the sound toggle.
    if (source && Prefs::GetInt(StoredKeys::kSoundActive, 0) == 0 && !source->isPlaying()) source->Play();
}

void SoundManager::DisableVoice(int index) {
    AudioSource* source = Source(index);
    if (source && source->isPlaying()) source->Stop();
}
