#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

class Behaviour;

/// Calls scheduled on the game clock for a behaviour (`Behaviour::Invoke`), run at the frame's
/// resume point in the order of their due time, then of scheduling.
class DelayedCalls {
public:
    void Add(Behaviour& owner, std::function<void()> action, double dueTime);
    void CancelAll(const Behaviour& owner);
    /// Runs every call that is due at `gameTime` and whose owner still exists.
    void Run(double gameTime);
    size_t pendingCount() const { return calls_.size(); }

private:
    struct Call {
        Ref<Behaviour> owner;
        std::function<void()> action;
        double dueTime;
        uint64_t order;
    };
    std::vector<Call> calls_;
    std::vector<Call> running_;  // the calls due this frame, while Run walks them
    uint64_t nextOrder_ = 0;
};
