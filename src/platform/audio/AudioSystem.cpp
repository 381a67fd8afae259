/*
 * Keeps one audio backend in step with the game. Sources and listeners enter and leave through the
 * private methods, and Update then moves the backend on, lets the live sources sync their voices
 * and hands over the pose of the listener at the front of the list. Volume and mute are held here
 * and reach the backend as a single gain, so a new backend has to be given it again.
 */
#include "platform/audio/AudioSystem.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/SilentAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Misuse.h"
#include "platform/core/Time.h"

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudio>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        HOLDOUT_MISUSE("the audio backend cannot be set to none; the current one stays");
        return;
    }
    // Voices move while both backends exist: the assignment below destroys the old one.
    for (const auto& ref : sources_) {
        if (AudioSource* source = ref.get()) source->MoveVoices(*backend_, *backend);
    }
    backend_ = std::move(backend);
    PushMasterGain();
}

void AudioSystem::SetVolume(float volume) {
    // 1.5 is stored as 1 and -0.2 as 0.
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
    PushMasterGain();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    PushMasterGain();
}

void AudioSystem::PushMasterGain() { backend_->SetMasterGain(muted_ ? 0.0f : volume_); }

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.front().get(); }

void AudioSystem::AddSource(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::RemoveSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::AddListener(AudioListener& listener) {
    if (!listeners_.empty()) {
        spdlog::warn("more than one audio listener is live; '{}' is heard, not '{}'",
                     listeners_.front()->gameObject().name(), listener.gameObject().name());
    }
    listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::Update() {
    // Time moves first, so Sync sees the voices that ended within this frame.
    backend_->Advance(Time::unscaledDeltaTime());
    for (const auto& ref : sources_) {
        if (AudioSource* source = ref.get()) source->Sync(*backend_);
    }
    if (const AudioListener* heard = listener()) {
        const GameObject& object = heard->gameObject();
        backend_->SetListenerPose(object.position(), object.forward(), object.up());
    }
}
