#pragma once

#include <cstdint>

/// The cell `offset` cells along a row (or column) of `count` cells, clamped into it: before the
/// first is the first, beyond the last the last, and NaN the first. Monotonic in `offset`, so a
/// point between two others lands between their cells. Compiles to selects, with no call.
inline uint32_t GridCell(float offset, uint32_t count) {
    const auto last = static_cast<float>(count - 1);
    return offset > 0.0f ? static_cast<uint32_t>(offset < last ? offset : last) : 0u;
}
