/*
 * Holds calls until their due time on the game clock and runs them in order. `Run` moves the due
 * ones from the waiting list to a second list and walks that, so a call added by an action waits
 * for a later `Run`, even with no delay.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/SafeCall.h"

void DelayedCalls::Add(Behaviour& owner, std::function<void()> action, double dueTime) {
    calls_.push_back(Call{Ref<Behaviour>(&owner), std::move(action), dueTime, nextOrder_++});
}

void DelayedCalls::CancelAll(const Behaviour& owner) {
    std::erase_if(calls_, [&owner](const Call& call) { return call.owner.get() == &owner || !call.owner; });
    // `Run` may be walking this list, so entries are disowned, not erased, which keeps its index
    // valid.
    for (Call& call : running_) {
        if (call.owner.get() == &owner) call.owner.Reset();
    }
}

void DelayedCalls::Run(double gameTime) {
    std::erase_if(calls_, [&](Call& call) {
        if (!call.owner) return true;
        if (call.dueTime > gameTime + Clock::kDueTolerance) return false;
        running_.push_back(std::move(call));
        return true;
    });
    std::sort(running_.begin(), running_.end(), [](const Call& a, const Call& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    // By index: an action may cancel later ones (CancelAll clears their owner), never add here.
    for (size_t i = 0; i < running_.size(); ++i) {
        Behaviour* owner = running_[i].owner.get();
        // Checked just before each call, as an earlier action may have asked for this owner's
        // destruction.
        if (owner && !owner->destroyRequested()) SafeCall("an invoked call", &owner->gameObject(), running_[i].action);
    }
    running_.clear();
}
