#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"

// Nothing advances an effect: whether it still plays is read off the game clock, so no system
// has to visit every effect each frame.

void ParticleSystem::Play() {
    if (!isActiveAndEnabled() || isPlaying()) return;
    playing_ = true;
    startTime_ = Time::timeAsDouble();
}

void ParticleSystem::Stop() { playing_ = false; }

double ParticleSystem::Elapsed() const { return Time::timeAsDouble() - startTime_; }

bool ParticleSystem::isPlaying() const { return playing_ && (loop || Elapsed() < static_cast<double>(duration)); }

float ParticleSystem::timeSincePlay() const { return isPlaying() ? static_cast<float>(Elapsed()) : 0.0f; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }
