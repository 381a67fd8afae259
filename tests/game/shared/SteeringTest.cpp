// Turning toward a direction: the heading of a direction, turned back into a rotation, faces
// along that direction on the ground, whatever its height.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <utility>

#include "game/shared/Steering.h"
#include "platform/core/GameObject.h"

namespace {

// Checks the steering math against slower or independent reckonings: headings as yaw angles and as
// rotations, half turns, the early-out length test and ground distance. A table of directions runs
// through the parameterized Heading test, where the two ways to a rotation must face the same way
// and agree with each other. The plain tests after it cover zero vectors, extreme magnitudes and
// limits one float step apart.
struct HeadingCase {
    const char* name;
    glm::vec3 direction;
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << c.name << " (" << c.direction.x << ", " << c.direction.y << ", " << c.direction.z << ")";
}

class Heading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Heading, TheYawTurnsForwardOntoTheGroundDirection) {
    const glm::vec3 direction = GetParam().direction;
    // The unit vector along the ground that both rotations must reach. UpAWall {1, 0.8, 1} loses
    // its height and becomes about (0.707, 0, 0.707).
    const glm::vec3 expected = Direction(GroundOffset(glm::vec3(0.0f), direction));
    // The yaw is in degrees, from +z toward +x: {3, 0, 0} gives 90.
    const glm::quat byAngle = EulerToQuat({0.0f, YawOf(direction), 0.0f});
    const glm::quat byHalfWay = HeadingRotation(direction);
    for (const auto& [way, rotation] : {std::pair{"by the yaw angle", byAngle}, std::pair{"half way", byHalfWay}}) {
        const glm::vec3 faces = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(faces.x, expected.x, 1e-5f) << way;
        EXPECT_NEAR(faces.y, 0.0f, 1e-5f) << way;
        EXPECT_NEAR(faces.z, expected.z, 1e-5f) << way;
        // A quaternion off unit length would bring scaling or drift into later products.
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-6f) << way;
    }
    // The same turn either way (q and -q are one rotation), to a float's precision.
    EXPECT_NEAR(std::abs(glm::dot(byAngle, byHalfWay)), 1.0f, 1e-6f);
    EXPECT_EQ(byHalfWay.x, 0.0f) << "about the up axis alone";
    EXPECT_EQ(byHalfWay.z, 0.0f) << "about the up axis alone";
}

// The two nearly-back cases lie on either side of half a turn, where the angle jumps between 180
// and -180 degrees. ATinyStep has squares around 1e-39, below the smallest normal float, where
// digits are lost. The names become part of the test names, so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Directions, Heading,
    ::testing::Values(HeadingCase{"AlongZ", {0.0f, 0.0f, 2.0f}}, HeadingCase{"AlongX", {3.0f, 0.0f, 0.0f}},
                      HeadingCase{"BackAlongZ", {0.0f, 0.0f, -1.0f}}, HeadingCase{"BackAlongX", {-1.0f, 0.0f, 0.0f}},
                      HeadingCase{"Diagonal", {-1.0f, 0.0f, 1.0f}}, HeadingCase{"UpAWall", {1.0f, 0.8f, 1.0f}},
                      HeadingCase{"BackBehind", {-2.0f, 0.0f, -2.0f}},
                      HeadingCase{"NearlyBackAlongZFromTheRight", {1e-4f, 0.0f, -3.0f}},
                      HeadingCase{"NearlyBackAlongZFromTheLeft", {-1e-6f, 0.0f, -0.5f}},
                      HeadingCase{"ATinyStep", {3e-20f, 0.0f, -4e-20f}}, HeadingCase{"FarAway", {4e15f, 0.0f, -3e15f}}),
    [](const ::testing::TestParamInfo<HeadingCase>& test) { return test.param.name; });

// A zero or purely vertical vector has no heading, yet the result must be a definite one: 90
// degrees, which faces +x, and the same from YawOf and HeadingRotation.
TEST(Steering, WithoutAGroundDirectionTheHeadingIsAlongX) {
    EXPECT_FLOAT_EQ(YawOf(glm::vec3(0.0f)), 90.0f);
    EXPECT_FLOAT_EQ(YawOf({0.0f, 5.0f, 0.0f}), 90.0f);
    for (const glm::vec3 upright : {glm::vec3(0.0f), glm::vec3(0.0f, 5.0f, 0.0f)}) {
        const glm::vec3 faces = HeadingRotation(upright) * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(faces.x, 1.0f, 1e-6f) << "from height " << upright.y;
        EXPECT_NEAR(faces.z, 0.0f, 1e-6f) << "from height " << upright.y;
    }
    // The zero vector stays zero; dividing by its length would give NaN.
    EXPECT_EQ(Direction(glm::vec3(0.0f)), glm::vec3(0.0f));
}

TEST(Steering, HalfTurnIsHalfTheAngleOfTheVector) {
    struct Turn {
        const char* what;
        float along;
        float across;
    };
    // Squared as floats, the huge pair overflows and the tiny pairs vanish to zero, so a length
    // taken from a plain sum of squares would fail on them.
    const Turn turns[] = {
        {"none", 2.0f, 0.0f},
        {"a quarter", 0.0f, 3.0f},
        {"a quarter back", 0.0f, -3.0f},
        {"an eighth", 1.0f, 1.0f},
        {"three eighths back", -1.0f, -1.0f},
        {"half round", -4.0f, 0.0f},
        {"nearly half round from above", -1.0f, 1e-5f},
        {"nearly half round from below", -1.0f, -1e-7f},
        {"tiny", 1e-30f, -2e-30f},
        {"tiny and behind", -3e-41f, 1e-44f},
        {"huge", 3e30f, -4e30f},
    };
    for (const Turn& turn : turns) {
        // The reference by trigonometry. For "a quarter", atan2(3, 0) / 2 is 45 degrees, so
        // HalfTurn should give about (0.707, 0.707): the cosine and sine of half the angle.
        const float half = std::atan2(turn.across, turn.along) / 2.0f;
        const glm::vec2 found = HalfTurn(turn.along, turn.across);
        // The opposite pair is the same turn, a full turn on.
        const float sign = found.x * std::cos(half) + found.y * std::sin(half) < 0.0f ? -1.0f : 1.0f;
        EXPECT_NEAR(sign * found.x, std::cos(half), 1e-6f) << turn.what;
        EXPECT_NEAR(sign * found.y, std::sin(half), 1e-6f) << turn.what;
    }
    EXPECT_EQ(HalfTurn(0.0f, 0.0f), glm::vec2(1.0f, 0.0f)) << "no vector, no turn";
}

TEST(Steering, LengthBelowAgreesWithTheLengthAtTheLimit) {
    // Scans keep the nearest by "length < best": the quick answer must be the same to the last
    // bit, also for limits a float's step either side of the length and at it.
    std::mt19937 draw(3);
    std::uniform_real_distribution<float> part(-40.0f, 40.0f);
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds are flat, with y at 0, and even rounds use all three axes.
        const glm::vec3 v(part(draw), i % 2 ? 0.0f : part(draw), part(draw));
        const float length = glm::length(v);
        for (const float limit :
             {std::nextafter(length, 0.0f), length, std::nextafter(length, 100.0f),
              std::nextafter(std::nextafter(length, 100.0f), 100.0f), 2.0f * length, 0.5f * length}) {
            const std::optional<float> below = LengthBelow(v, limit);
            // The comparison is strict: the limit one step under the length and the length itself
            // must give nothing, while one or two steps above must give the length.
            ASSERT_EQ(below.has_value(), length < limit) << "length " << length << ", limit " << limit;
            if (below) ASSERT_EQ(*below, length) << "limit " << limit;
        }
    }
    EXPECT_EQ(LengthBelow({3.0f, 0.0f, 4.0f}, 6.0f), std::optional<float>(5.0f));
    EXPECT_EQ(LengthBelow({3.0f, 0.0f, 4.0f}, 5.0f), std::nullopt) << "at the limit is not below it";
    EXPECT_EQ(LengthBelow(glm::vec3(0.0f), 0.0f), std::nullopt);
    // Squares alone would mislead here: (-2) squared is 4, more than the squared length 1.
    EXPECT_EQ(LengthBelow({1.0f, 0.0f, 0.0f}, -2.0f), std::nullopt) << "a limit below zero";
}

TEST(Steering, GroundDistanceDropsTheHeight) {
    // A 3-4-5 triangle on the ground; with the height of 0.8 counted the distance would be about
    // 5.06.
    EXPECT_FLOAT_EQ(GroundDistance({0.0f, 0.0f, 0.0f}, {3.0f, 0.8f, 4.0f}), 5.0f);
}

}  // namespace
