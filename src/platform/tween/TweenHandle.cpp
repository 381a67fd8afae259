/*
 * Looks the tween up by id on each call and edits the manager's `TweenData` in place, so a handle
 * keeps no pointer that could dangle. Setters return a copy of the handle even when the tween is
 * gone, which keeps chains working.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/Engine.h"
#include "platform/core/Misuse.h"
#include "platform/tween/TweenManager.h"

namespace {

// The live tween `id` names, or nullptr; valid within one call only.
TweenData* Live(uint64_t id) {
    // Covers empty handles and those that outlive their engine.
    if (id == 0 || !Engine::HasCurrent()) return nullptr;
    return Engine::Current().tweens().Find(id);
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenData* tween = Live(id)) tween->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenData* tween = Live(id);
    if (!tween) return *this;
    if (tween->started) {
        HOLDOUT_MISUSE("tween {} has already started; its delay stays", id);
    } else {
        // The delay is stored as negative elapsed time: 2 seconds become -2, and the tween begins
        // once advancing reaches 0.
        tween->elapsed = seconds > 0.0f ? -static_cast<double>(seconds) : 0.0;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> action) const {
    if (TweenData* tween = Live(id)) tween->onComplete = std::move(action);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool independentOfTimeScale) const {
    if (TweenData* tween = Live(id)) tween->unscaled = independentOfTimeScale;
    return *this;
}

bool TweenHandle::IsActive() const { return Live(id) != nullptr; }

void TweenHandle::Kill(bool complete) const {
    if (id != 0 && Engine::HasCurrent()) Engine::Current().tweens().Kill(id, complete);
}
