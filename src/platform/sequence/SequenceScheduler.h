#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/sequence/Sequence.h"

class Behaviour;

/// Runs the sequences of every behaviour at the frame's resume point, in the order they started.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Runs `sequence` now up to its first wait, then keeps it for later frames.
    SequenceHandle Start(Behaviour& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Behaviour& owner);
    /// Resumes every sequence whose wait is over and that was not suspended during this frame.
    void Resume();
    /// Sequences still waiting; for tests and diagnostics.
    size_t runningCount() const;

private:
    struct Entry {
        uint64_t id;
        Ref<Behaviour> owner;
        Sequence::Handle handle;
        uint64_t suspendedFrame;
        bool stopped = false;
    };
    bool IsReady(const Entry& entry) const;
    void ResumeEntry(size_t index);
    void Sweep();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int running_ = 0;  // nesting depth of resumes in progress; entries are swept only at zero
};
