/*
 * Tests RandomGenerator in two ways. Fixed seeds are compared with recorded outputs, which pins
 * the exact sequence, and large samples are checked for range and even spread. The seeds are
 * constants, so the statistical tests give the same result on each run and their tolerances only
 * have to fit one known sequence. Each test builds its own generators, so no state passes between
 * tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <vector>

#include "platform/random/RandomGenerator.h"
#include "support/Printers.h"

namespace {

constexpr int kDraws = 100000;

// Takes the generator by reference and advances it by count draws, so a second call continues the
// sequence instead of repeating it.
std::vector<uint32_t> FirstOutputs(RandomGenerator& generator, int count) {
    std::vector<uint32_t> outputs;
    for (int i = 0; i < count; ++i) outputs.push_back(generator.NextUInt32());
    return outputs;
}

TEST(RandomGenerator, MatchesThePcg32Reference) {
    // The published output of PCG32 seeded with (42, 54).
    RandomGenerator generator(42, 54);
    EXPECT_EQ(FirstOutputs(generator, 6),
              (std::vector<uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e}));
}

TEST(RandomGenerator, SeedOneGivesItsKnownSequence) {
    // Recorded once; a change here changes every seeded run and every replay.
    RandomGenerator generator(1);
    // All the checks below draw from the same generator, so their order is part of the
    // expectation: adding, removing or moving one draw shifts the values after it.
    EXPECT_EQ(FirstOutputs(generator, 4), (std::vector<uint32_t>{0xf063dc4b, 0xb1241f91, 0xf842f2c2, 0xa65b6d95}));
    for (float expected : {0.304707378f, 0.762145519f, 0.129148617f, 0.512724519f})
        EXPECT_EQ(generator.Value(), expected);
    for (int expected : {78, 26, 1, 24, 87, 30}) EXPECT_EQ(generator.Range(0, 100), expected);
    for (float expected : {9.10577011f, 9.20536995f, -6.98310232f, 4.55328703f}) {
        EXPECT_EQ(generator.Range(-10.0f, 10.0f), expected);
    }
}

TEST(RandomGenerator, TheSeedDecidesTheSequence) {
    RandomGenerator a(7);
    RandomGenerator b(7);
    RandomGenerator c(8);
    const std::vector<uint32_t> first = FirstOutputs(a, 16);
    EXPECT_EQ(FirstOutputs(b, 16), first);
    EXPECT_NE(FirstOutputs(c, 16), first);
    // a has already made 16 draws; seeding must discard that progress and start the sequence
    // again.
    a.Seed(7);
    EXPECT_EQ(FirstOutputs(a, 16), first);
}

struct IntRangeCase {
    int min;
    int max;
};

TEST(RandomGenerator, IntRangesIncludeMinAndExcludeMax) {
    const IntRangeCase cases[] = {{0, 10}, {-5, 5}, {3, 4}, {-3, -1}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    RandomGenerator generator(11);
    for (const IntRangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int value = generator.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // The number of distinct values must equal the width of the range, 10 for {-5, 5}. The
        // chance that 1000 even draws miss one of 10 values is about 10 * 0.9^1000, which is
        // negligible. The subtraction is done in 64 bits so that a wide range cannot overflow int.
        EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<int64_t>(c.max) - c.min));
    }
}

TEST(RandomGenerator, EmptyOrReversedIntRangesGiveMin) {
    RandomGenerator generator(3);
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(7, 2), 7);
    // The distance between these two ends does not fit in an int, so the reversed case has to be
    // handled without relying on max - min in that type.
    EXPECT_EQ(generator.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomGenerator, TheWidestIntRangeCoversBothSigns) {
    RandomGenerator generator(5);
    int negative = 0;
    for (int i = 0; i < kDraws; ++i) negative += generator.Range(INT_MIN, INT_MAX) < 0;
    // About 50,000 negatives are expected, give or take 2,000. The standard deviation is about
    // 158, so only a real bias gets outside that.
    EXPECT_NEAR(negative, kDraws / 2, kDraws / 50);
}

TEST(RandomGenerator, FloatRangesStayInsideTheirEnds) {
    // Includes reversed ends, equal ends and {-3.4e38, 3.4e38}, whose width of 6.8e38 is beyond
    // the largest float, so computing max - min in float would give infinity.
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {-2.0f, 3.0f},       {5.0f, -5.0f},
                                              {1.5f, 1.5f}, {-3.4e38f, 3.4e38f}, {1e-30f, 1e30f}};
    RandomGenerator generator(13);
    for (const auto& [min, max] : ranges) {
        SCOPED_TRACE(std::to_string(min) + ".." + std::to_string(max));
        for (int i = 0; i < 10000; ++i) {
            const float value = generator.Range(min, max);
            ASSERT_GE(value, std::min(min, max));
            // The upper end is allowed here, unlike in the int ranges.
            ASSERT_LE(value, std::max(min, max));
        }
    }
}

TEST(RandomGenerator, BothEndsOfAFloatRangeComeUp) {
    // Each end has a chance of 2^-24 a draw; with this seed both show up within 2^28 draws.
    RandomGenerator generator(1);
    bool sawMin = false;
    bool sawMax = false;
    // 2^28 draws at 2^-24 each give 16 expected hits per end. The loop stops as soon as both ends
    // have been seen.
    for (int i = 0; i < (1 << 28) && !(sawMin && sawMax); ++i) {
        const float value = generator.Range(-2.5f, 4.0f);
        sawMin = sawMin || value == -2.5f;
        sawMax = sawMax || value == 4.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(RandomGenerator, RotationsAreUniform) {
    RandomGenerator generator(17);
    glm::vec3 forwardSum(0.0f);
    glm::vec3 upSum(0.0f);
    double componentSquares = 0.0;
    double componentFourths = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::quat rotation = generator.Rotation();
        ASSERT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
        forwardSum += rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        upSum += rotation * glm::vec3(0.0f, 1.0f, 0.0f);
        for (int axis = 0; axis < 4; ++axis) {
            // The index order of the quaternion's components does not matter, because all four are
            // summed alike.
            const double component = rotation[axis];
            componentSquares += component * component;
            componentFourths += component * component * component * component;
        }
    }
    // Rotated axes point everywhere alike; the quaternion is uniform on the 4D unit sphere,
    // where each component has E[c^2] = 1/4 and E[c^4] = 1/8.
    EXPECT_LT(glm::length(forwardSum / float(kDraws)), 0.01f);
    EXPECT_LT(glm::length(upSum / float(kDraws)), 0.01f);
    // The squares of a unit quaternion sum to 1, so their mean is 0.25 however the rotations are
    // spread. The fourth powers show the spread: if every rotation were the identity, their mean
    // would be 0.25 and not 0.125.
    EXPECT_NEAR(componentSquares / (4.0 * kDraws), 0.25, 0.001);
    EXPECT_NEAR(componentFourths / (4.0 * kDraws), 0.125, 0.002);
}

TEST(RandomGenerator, InsideUnitCircleCoversTheDiscEvenly) {
    RandomGenerator generator(19);
    glm::vec2 sum(0.0f);
    int nearCentre = 0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec2 point = generator.InsideUnitCircle();
        ASSERT_LE(glm::dot(point, point), 1.0f);
        sum += point;
        // Drawing the radius evenly would put half of the points in here and crowd the centre.
        nearCentre += glm::length(point) < 0.5f;
    }
    EXPECT_LT(glm::length(sum / float(kDraws)), 0.01f);
    // A quarter of the area lies within half the radius.
    EXPECT_NEAR(nearCentre / double(kDraws), 0.25, 0.01);
}

TEST(RandomGenerator, OnUnitSphereCoversTheSphereEvenly) {
    RandomGenerator generator(23);
    glm::vec3 sum(0.0f);
    int cap = 0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 point = generator.OnUnitSphere();
        ASSERT_NEAR(glm::length(point), 1.0f, 1e-5f);
        sum += point;
        // On a unit sphere, area is proportional to height along an axis: the part from x = 0.5 to
        // 1 is 0.5 of a total height of 2.
        cap += point.x > 0.5f;
    }
    EXPECT_LT(glm::length(sum / float(kDraws)), 0.01f);
    // The cap beyond half the radius holds a quarter of the surface, seen along any axis.
    EXPECT_NEAR(cap / double(kDraws), 0.25, 0.01);
}

}  // namespace
