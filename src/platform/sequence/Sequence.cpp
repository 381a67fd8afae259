/*
 * Manages who owns a coroutine and builds the waits that sequences suspend on. A Sequence destroys
 * its coroutine unless Release has handed it over. Each wait function packs a deadline or
 * condition into an awaiter, which stores it in the promise on suspension for the scheduler to
 * test.
 */
#include "platform/sequence/Sequence.h"

#include <spdlog/spdlog.h>
#include <exception>

#include "platform/Engine.h"
#include "platform/core/Time.h"

void Sequence::promise_type::unhandled_exception() {
    // No exception may cross the frame loop: log it, count it and let the sequence end here.
    try {
        // Rethrowing the exception in flight lets the handlers below sort it by type.
        throw;
    } catch (const std::exception& error) {
        spdlog::error("a sequence stopped on an exception: {}", error.what());
    } catch (...) {
        spdlog::error("a sequence stopped on an unknown exception");
    }
    if (Engine::HasCurrent()) Engine::Current().CountFrameError();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // Without this the coroutine held so far would leak. The source is emptied afterwards, so
        // only one object destroys the handle.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

Sequence::Handle Sequence::Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
}

sequence_detail::WaitAwaiter Wait(float seconds) {
    // The deadline is fixed when Wait is called: Wait(2) at game time 10 ends at 12.
    return {SequenceWait{SequenceWait::Kind::GameTime, Time::timeAsDouble() + seconds, {}}};
}

sequence_detail::WaitAwaiter WaitRealtime(float seconds) {
    return {SequenceWait{SequenceWait::Kind::RealTime, Time::realtimeAsDouble() + seconds, {}}};
}

sequence_detail::WaitAwaiter NextFrame() { return {SequenceWait{}}; }

sequence_detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {SequenceWait{SequenceWait::Kind::Condition, 0.0, std::move(condition)}};
}
