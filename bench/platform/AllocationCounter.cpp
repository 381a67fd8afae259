/*
 * Replaces the global allocation operators with counting ones over malloc and free, and turns the
 * running count into an average per frame by reading it on both sides of each timed frame.
 */
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include "platform/Engine.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
}

uint64_t AllocationCounter::count() { return allocations.load(std::memory_order_relaxed); }

// The standard library's array and nothrow forms call these two, so they are counted as well.
void* operator new(std::size_t size) {
    // Relaxed order is enough: the total must be exact, but it guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new must not do, so a request for 0 bytes asks for
    // 1.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

double AllocationCounter::PerFrame(benchmark::State& state, Engine& engine, const std::function<void()>& between,
                                   int warmFrames) {
    constexpr double kFrame = 1.0 / 60.0;
    for (int i = 0; i < warmFrames; ++i) {
        between();
        engine.Frame(kFrame);
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        between();
        // Read after between() so that its allocations stay out of the frame's difference.
        const uint64_t before = count();
        state.ResumeTiming();
        engine.Frame(kFrame);
        allocations += count() - before;
    }
    return static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
