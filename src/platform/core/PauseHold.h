#pragma once

#include <cstdint>

class Clock;

/// One reason to hold game time still, taken with `Clock::HoldWhile`: while its question answers
/// true, game time stands still. Move-only; destroying it (or its owner) lets the reason go.
class PauseHold {
public:
    PauseHold() = default;
    PauseHold(Clock& clock, uint64_t id) : clock_(&clock), id_(id) {}
    ~PauseHold() { Release(); }
    PauseHold(PauseHold&& other) noexcept;
    PauseHold& operator=(PauseHold&& other) noexcept;
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;

    /// Lets the reason go now; a second call does nothing.
    void Release();

private:
    Clock* clock_ = nullptr;
    uint64_t id_ = 0;
};
