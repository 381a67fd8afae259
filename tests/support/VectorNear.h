#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <glm/glm.hpp>
#include <ostream>

#include "support/Printers.h"

/// How near two positions, directions or colours must be to count as the same: a ten-thousandth,
/// room for the rounding of a few transforms in float, far below anything a player could see.
inline constexpr float kVectorTolerance = 1e-4f;

/// Matches a glm vector whose every component is within `tolerance` of `expected`'s; a failure
/// prints both vectors as numbers. `EXPECT_THAT(position, VectorNear(glm::vec3(1, 2, 3)))`.
template <glm::length_t L, typename T, glm::qualifier Q>
class VectorNearMatcher {
public:
    using is_gtest_matcher = void;

    VectorNearMatcher(glm::vec<L, T, Q> expected, T tolerance) : expected_(expected), tolerance_(tolerance) {}

    bool MatchAndExplain(const glm::vec<L, T, Q>& actual, std::ostream* listener) const {
        for (glm::length_t i = 0; i < L; ++i) {
            if (!(std::abs(actual[i] - expected_[i]) <= tolerance_)) {
                if (listener) *listener << "component " << i << " is off by " << actual[i] - expected_[i];
                return false;
            }
        }
        return true;
    }
    void DescribeTo(std::ostream* os) const {
        *os << "is within " << tolerance_ << " of " << ::testing::PrintToString(expected_);
    }
    void DescribeNegationTo(std::ostream* os) const {
        *os << "is not within " << tolerance_ << " of " << ::testing::PrintToString(expected_);
    }

private:
    glm::vec<L, T, Q> expected_;
    T tolerance_;
};

template <glm::length_t L, typename T, glm::qualifier Q>
VectorNearMatcher<L, T, Q> VectorNear(glm::vec<L, T, Q> expected, T tolerance = kVectorTolerance) {
    return {expected, tolerance};
}
