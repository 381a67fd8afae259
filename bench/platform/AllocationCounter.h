#pragma once

#include <cstdint>

/// Counts heap allocations made through the global operator new in the benchmark binary, which
/// replaces it with a counting wrapper round malloc. Read it before and after the measured loop.
class AllocationCounter {
public:
    /// Allocations since the program started, on every thread. O(1).
    static uint64_t count();
};
