#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

/// What a suspended sequence waits for before it is resumed.
struct SequenceWait {
    enum class Kind { NextFrame, GameTime, RealTime, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               // seconds on the game or the real clock
    std::function<bool()> condition;  // Kind::Condition
};

/// A timed sequence: a C++20 coroutine owned by a behaviour. Write it as a member function
/// returning `Sequence` and start it with `Behaviour::StartSequence`; it runs at once up to its
/// first `co_await`, then from the frame's resume point on.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Gives up ownership of the coroutine (to the scheduler).
    Handle Release();

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_{};
};

/// Identifies a started sequence; 0 is none.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

namespace sequence_detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace sequence_detail

/// Waits `seconds` of game time (stands still at time scale 0). At least one frame.
sequence_detail::WaitAwaiter Wait(float seconds);
/// Waits `seconds` of real time, whatever the time scale. At least one frame.
sequence_detail::WaitAwaiter WaitRealtime(float seconds);
/// Waits for the next frame.
sequence_detail::WaitAwaiter NextFrame();
/// Waits until `condition` holds, checked once a frame from the next frame on.
sequence_detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
