/*
 * Checks a grid that tells whether a point lies near a marked wall. Every parameterized case
 * builds a fresh grid over its own field, marks the same wall and asks about one point, so only
 * field, point and expected answer vary. Reset has to come first, because it sets the field and
 * reach that the later marks and questions work within.
 */
#include "platform/physics/NearWalls.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NearCase {
    const char* name;
    glm::vec2 fieldLow;
    glm::vec2 fieldHigh;
    glm::vec2 point;
    bool near;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name and point
// instead of raw bytes.
void PrintTo(const NearCase& c, std::ostream* out) {
    *out << c.name << " (point " << c.point.x << ", " << c.point.y << ")";
}

class NearWallsPoint : public ::testing::TestWithParam<NearCase> {};

// One wall from (10, 10) to (12, 11), sought within 1 of it.
TEST_P(NearWallsPoint, SaysNearWithinReach) {
    const NearCase& c = GetParam();
    NearWalls walls;
    walls.Reset(c.fieldLow, c.fieldHigh, 1.0f);
    walls.Mark({10.0f, 10.0f}, {12.0f, 11.0f});
    EXPECT_EQ(walls.Near(c.point), c.near);
}

// Measured from the rectangle the wall's corners span, the left point is 0.99 away and the corner
// point is 0.7 off on both axes, again 0.99 in a straight line.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearWallsPoint,
    ::testing::Values(NearCase{"Inside", {0, 0}, {100, 100}, {11.0f, 10.5f}, true},
                      NearCase{"JustWithinReachLeft", {0, 0}, {100, 100}, {9.01f, 10.5f}, true},
                      NearCase{"JustWithinReachAboveTheCorner", {0, 0}, {100, 100}, {12.7f, 11.7f}, true},
                      NearCase{"FarAway", {0, 0}, {100, 100}, {50.0f, 50.0f}, false},
                      NearCase{"TwoCellsOfReachAway", {0, 0}, {100, 100}, {11.0f, 13.1f}, false},
                      // The wall lies beyond the field: the field's edge next to it still counts.
                      NearCase{"WallBeyondTheFieldsEdge", {0, 0}, {9.5f, 9.5f}, {9.5f, 9.5f}, true},
                      NearCase{"FieldOfOnePoint", {9.5f, 10.5f}, {9.5f, 10.5f}, {9.5f, 10.5f}, true},
                      // Wider than the most cells the grid keeps: the cells grow, and still cover.
                      NearCase{"FieldWiderThanTheGrid", {-1.0e5f, -1.0e5f}, {1.0e5f, 1.0e5f}, {9.5f, 10.5f}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Field and reach stay the same and the point lies within the wall, so only cleared marks can make
// the answer false.
TEST(NearWalls, ResetClearsTheLastMarks) {
    NearWalls walls;
    walls.Reset({0, 0}, {100, 100}, 1.0f);
    walls.Mark({10.0f, 10.0f}, {12.0f, 11.0f});
    walls.Reset({0, 0}, {100, 100}, 1.0f);
    EXPECT_FALSE(walls.Near({11.0f, 10.5f}));
}

}  // namespace
