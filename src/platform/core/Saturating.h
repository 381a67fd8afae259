#pragma once

#include <limits>

/// `a + b` held within the range of int: a sum that would pass the largest (or the smallest) int
/// stays there, so a counter kept for years never wraps to a negative number.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
