/*
 * Moves a component between idle and live and calls its hooks on the way. `SetEnabled` and the
 * owning object both end up in `Activate` or `GoIdle`, which compare the flags first, so repeated
 * calls change nothing. Flags are set before the hook they belong to runs, because a hook may call
 * back into these methods.
 */
#include "platform/core/Component.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Scene.h"

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_) return;  // set from the constructor: the flag alone decides how it wakes
    if (!enabled) {
        GoIdle();
    } else if (awoken_ && owner_ && owner_->activeInHierarchy()) {
        Activate();
    }
}

bool Component::destroyRequested() const { return destroyRequested_ || (owner_ && owner_->destroyRequested()); }

void Component::Activate() {
    if (destroyRequested_ || !owner_->activeInHierarchy() || owner_->scene().loading()) return;
    if (!awoken_) {
        awoken_ = true;
        SafeCall("Awake", owner_, [this] { Awake(); });
    }
    // Awake may have switched the object or this component off again.
    if (live_ || !enabled_ || destroyRequested_ || !owner_->activeInHierarchy()) return;
    live_ = true;
    owner_->scene().startsDue_ = true;
    owner_->scene().SyncRunning(*this);
    SafeCall("OnEnable", owner_, [this] { OnEnable(); });
}

void Component::GoIdle() {
    if (live_) {
        live_ = false;
        owner_->scene().SyncRunning(*this);
        SafeCall("OnDisable", owner_, [this] { OnDisable(); });
    }
    // Disabling the component alone leaves its sequences running; they stop when the object is
    // inactive or the component is being destroyed.
    if (!owner_->activeInHierarchy() || destroyRequested_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(this)) behaviour->StopOwnedWork();
    }
}
