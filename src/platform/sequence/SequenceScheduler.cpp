/*
 * Owns the started coroutines and resumes those whose wait is over. Start runs a sequence to its
 * first suspension, and Resume walks the list for the later steps. Coroutines and conditions may
 * call back into Start or Stop, so stopping only marks an entry, and running_ holds off the
 * removal until no such call is in progress.
 */
#include "platform/sequence/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Misuse.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Time.h"

// Sweep takes an entry off the list before destroying its coroutine, so the handles left here are
// still alive.
SequenceScheduler::~SequenceScheduler() {
    for (Entry& entry : entries_) entry.handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Behaviour& owner, Sequence sequence) {
    // From here on the scheduler owns the coroutine, so each way out has to store it or destroy
    // it.
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.destroyRequested()) {
        HOLDOUT_MISUSE("a sequence of '{}' was not started: the object is inactive", owner.gameObject().name());
        handle.destroy();
        return {};
    }
    entries_.push_back(Entry{nextId_++, Ref<Behaviour>(&owner), handle, 0});
    // Taken before the coroutine runs: it may start others, and back() would then be a different
    // entry.
    const SequenceHandle started{entries_.back().id};
    ResumeEntry(entries_.size() - 1);
    // Inside a coroutine or condition running_ is above zero, and the sweep is left to the outer
    // call.
    if (running_ == 0) Sweep();
    return started;
}

// An id that is no longer listed matches nothing, so stopping a finished sequence has no effect.
void SequenceScheduler::Stop(SequenceHandle handle) {
    for (Entry& entry : entries_) {
        if (entry.id == handle.id) entry.stopped = true;
    }
    if (running_ == 0) Sweep();
}

void SequenceScheduler::StopAll(const Behaviour& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner.get() == &owner) entry.stopped = true;
    }
    if (running_ == 0) Sweep();
}

bool SequenceScheduler::IsReady(const Entry& entry) const {
    // A sequence suspended in frame 7 is ready in frame 8 at the earliest, even after Wait(0).
    if (entry.stopped || entry.suspendedFrame >= Time::frameCount()) return false;
    const SequenceWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::GameTime:
            // A deadline counts as reached once the clock is within the tolerance of it.
            return Time::timeAsDouble() >= wait.until - Clock::kDueTolerance;
        case SequenceWait::Kind::RealTime:
            return Time::realtimeAsDouble() >= wait.until - Clock::kDueTolerance;
        case SequenceWait::Kind::Condition: {
            // An empty condition counts as met. Otherwise met stays false until the condition has
            // returned true.
            bool met = !wait.condition;
            if (!met) SafeCall("a WaitUntil condition", &entry.owner->gameObject(), [&] { met = wait.condition(); });
            return met;
        }
    }
    return false;
}

void SequenceScheduler::ResumeEntry(size_t index) {
    // The entry vector may grow while the coroutine runs, so copy what is needed first.
    Sequence::Handle handle = entries_[index].handle;
    const uint64_t id = entries_[index].id;
    ++running_;
    handle.resume();
    --running_;
    for (Entry& entry : entries_) {
        if (entry.id != id) continue;
        entry.suspendedFrame = Time::frameCount();
        // A sequence that ended, normally or by an exception, rests at its final suspend point. It
        // is only marked here; Sweep frees it.
        if (handle.done()) entry.stopped = true;
        break;
    }
}

void SequenceScheduler::Resume() {
    // Held for the whole walk: a WaitUntil condition runs outside any coroutine and may stop or
    // start sequences, which must not sweep the entries from under this loop.
    ++running_;
    // Sequences started during the walk land behind this count, and Start has already run their
    // first step. Nothing is removed meanwhile, so the indexes stay valid.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        Behaviour* owner = entry.owner.get();
        // A destroyed or inactive owner ends the sequence for good; activating the object again
        // does not continue it.
        if (!owner || owner->destroyRequested() || !owner->gameObject().activeInHierarchy()) {
            entry.stopped = true;
            continue;
        }
        // A condition may start a sequence and so move the entries, which is why the index is
        // passed on and not the reference.
        if (IsReady(entry)) ResumeEntry(i);
    }
    --running_;
    Sweep();
}

void SequenceScheduler::Sweep() {
    // Destroy stopped coroutines only when none is executing, so a sequence may stop itself.
    std::vector<Sequence::Handle> finished;
    // Entries leave the list before their coroutines are destroyed, because that runs the
    // destructors of the coroutine's locals, which may call back into this scheduler.
    std::erase_if(entries_, [&finished](const Entry& entry) {
        if (entry.stopped) finished.push_back(entry.handle);
        return entry.stopped;
    });
    for (Sequence::Handle handle : finished) handle.destroy();
}

// Entries marked as stopped but not yet swept are left out.
size_t SequenceScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}
