/*
 * Ties a behaviour to the scene's per-frame phases and to the engine's sequences and delayed
 * calls, which are filed under the behaviour so that they can be stopped together.
 */
#include "platform/core/Behaviour.h"

#include "platform/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

Behaviour::~Behaviour() {
    // StopOwnedWork goes through the current engine, so it is skipped when there is none, as at
    // shutdown.
    if (Engine::HasCurrent()) StopOwnedWork();
}

void Behaviour::Update() { gameObject().scene().DropHook(*this, Scene::kUpdateHook); }

void Behaviour::FixedUpdate() { gameObject().scene().DropHook(*this, Scene::kFixedUpdateHook); }

void Behaviour::LateUpdate() { gameObject().scene().DropHook(*this, Scene::kLateUpdateHook); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) { Engine::Current().sequences().Stop(handle); }

void Behaviour::StopAllSequences() { Engine::Current().sequences().StopAll(*this); }

void Behaviour::Invoke(std::function<void()> action, float delaySeconds) {
    // Stored as an absolute game time: a delay of 2 asked for at 12.5 is due at 14.5.
    Engine::Current().delayedCalls().Add(*this, std::move(action), Time::timeAsDouble() + delaySeconds);
}

void Behaviour::CancelInvoke() { Engine::Current().delayedCalls().CancelAll(*this); }

void Behaviour::Sleep() {
    if (asleep_) return;
    // The flag changes before SyncRunning, so that the scene sees the new state.
    asleep_ = true;
    gameObject().scene().SyncRunning(*this);
}

void Behaviour::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    gameObject().scene().SyncRunning(*this);
}

void Behaviour::StopOwnedWork() {
    StopAllSequences();
    // Delayed calls survive deactivation, as the game expects; they end with the behaviour.
    if (destroyRequested()) CancelInvoke();
}
