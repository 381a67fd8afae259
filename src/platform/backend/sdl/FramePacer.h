#pragma once

#include <cstdint>

/// Holds the window's frames to the game's requested rate with SDL's performance counter: sleeps
/// most of the wait and spins the last millisecond, since SDL_Delay can overshoot by that much.
class FramePacer {
public:
    FramePacer();

    /// Waits until the frame that started at the previous call has lasted 1 / `framesPerSecond`
    /// (no wait for a rate of 0 or less), then returns the real seconds since the previous call.
    double Wait(int framesPerSecond);

private:
    uint64_t frequency_;
    uint64_t last_;
};
