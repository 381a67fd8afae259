#pragma once

#include <cstdint>
#include <functional>

namespace benchmark {
class State;
}
class Engine;

/// Counts heap allocations made through the global operator new in the benchmark binary, which
/// replaces it with a counting wrapper round malloc. Read it before and after the measured loop.
class AllocationCounter {
public:
    /// Allocations since the program started, on every thread. O(1).
    static uint64_t count();
    /// Runs `warmFrames` frames of 1/60 s, then one timed frame per benchmark iteration, and
    /// returns the allocations per timed frame. `between` runs untimed before every frame.
    static double PerFrame(benchmark::State& state, Engine& engine, const std::function<void()>& between,
                           int warmFrames = 120);
};
