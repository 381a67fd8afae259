// Turning toward a direction: the heading of a direction, turned back into a rotation, faces
// along that direction on the ground, whatever its height.
#include <gtest/gtest.h>

#include <ostream>

#include "game/shared/Steering.h"

namespace {

struct HeadingCase {
    const char* name;
    glm::vec3 direction;
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << c.name << " (" << c.direction.x << ", " << c.direction.y << ", " << c.direction.z << ")";
}

class Heading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Heading, TheYawTurnsForwardOntoTheGroundDirection) {
    const glm::vec3 faces = YawRotation(YawOf(GetParam().direction)) * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 expected = Direction(GroundOffset(glm::vec3(0.0f), GetParam().direction));
    EXPECT_NEAR(faces.x, expected.x, 1e-5f);
    EXPECT_NEAR(faces.y, 0.0f, 1e-5f);
    EXPECT_NEAR(faces.z, expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Heading,
    ::testing::Values(HeadingCase{"AlongZ", {0.0f, 0.0f, 2.0f}}, HeadingCase{"AlongX", {3.0f, 0.0f, 0.0f}},
                      HeadingCase{"BackAlongZ", {0.0f, 0.0f, -1.0f}}, HeadingCase{"BackAlongX", {-1.0f, 0.0f, 0.0f}},
                      HeadingCase{"Diagonal", {-1.0f, 0.0f, 1.0f}}, HeadingCase{"UpAWall", {1.0f, 0.8f, 1.0f}}),
    [](const ::testing::TestParamInfo<HeadingCase>& test) { return test.param.name; });

TEST(Steering, WithoutAGroundDirectionTheHeadingIsAlongX) {
    EXPECT_FLOAT_EQ(YawOf(glm::vec3(0.0f)), 90.0f);
    EXPECT_FLOAT_EQ(YawOf({0.0f, 5.0f, 0.0f}), 90.0f);
    EXPECT_EQ(Direction(glm::vec3(0.0f)), glm::vec3(0.0f));
}

TEST(Steering, GroundDistanceDropsTheHeight) {
    EXPECT_FLOAT_EQ(GroundDistance({0.0f, 0.0f, 0.0f}, {3.0f, 0.8f, 4.0f}), 5.0f);
}

}  // namespace
