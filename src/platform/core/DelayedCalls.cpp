#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Behaviour.h"

void DelayedCalls::Add(Behaviour& owner, std::function<void()> action, double dueTime) {
    calls_.push_back(Call{Ref<Behaviour>(&owner), std::move(action), dueTime, nextOrder_++});
}

void DelayedCalls::CancelAll(const Behaviour& owner) {
    std::erase_if(calls_, [&owner](const Call& call) { return call.owner.get() == &owner || !call.owner; });
}

void DelayedCalls::Run(double gameTime) {
    std::vector<Call> due;
    std::erase_if(calls_, [&](Call& call) {
        if (!call.owner) return true;
        if (call.dueTime > gameTime + 1e-9) return false;
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (Call& call : due) {
        if (call.owner && !call.owner->destroyRequested()) call.action();
    }
}
