#pragma once

#include <cstdint>
#include <limits>

/// Prices and levels are 32-bit: a price that would pass the largest 32-bit value stops there
/// instead of wrapping into a negative one that every balance could pay.
inline int CappedPrice(int64_t price) {
    constexpr int64_t kLargest = std::numeric_limits<int>::max();
    return price > kLargest ? static_cast<int>(kLargest) : static_cast<int>(price);
}
