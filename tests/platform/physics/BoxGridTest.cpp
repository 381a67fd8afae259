#include "platform/physics/BoxGrid.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Found = std::vector<uint32_t>;

// A wall from (10, 10) to (12, 11).
const BoxGrid::Box kWall{{10.0f, 10.0f}, {12.0f, 11.0f}};
// Two more: one far off, one overlapping the first.
const BoxGrid::Box kFarWall{{40.0f, 40.0f}, {41.0f, 45.0f}};
const BoxGrid::Box kCrossingWall{{11.0f, 9.0f}, {11.5f, 12.0f}};

struct MeetingCase {
    const char* name;
    std::vector<BoxGrid::Box> boxes;
    glm::vec2 point;  // asked about within 1 of it
    Found found;
};

void PrintTo(const MeetingCase& c, std::ostream* out) {
    *out << c.name << " (point " << c.point.x << ", " << c.point.y << ")";
}

class BoxGridMeeting : public ::testing::TestWithParam<MeetingCase> {};

// The answer does not hang on the cells or their marks: in small cells a wall lies across many
// of them, and with marks reaching farther than the look-up, a cell unmarked ends it.
TEST_P(BoxGridMeeting, FindsTheBoxesWithinReachOnceEachInOrder) {
    const MeetingCase& c = GetParam();
    for (const float cellSize : {0.5f, 4.0f}) {
        for (const float reach : {0.0f, 1.0f, 1.5f}) {
            BoxGrid grid;
            grid.Build(c.boxes, cellSize, reach);
            Found found{99};  // cleared by the look-up
            grid.Meeting(c.point - glm::vec2(1.0f), c.point + glm::vec2(1.0f), found);
            EXPECT_EQ(found, c.found) << "in cells of " << cellSize << ", marked within " << reach;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxGridMeeting,
    ::testing::Values(MeetingCase{"Inside", {kWall}, {11.0f, 10.5f}, {0}},
                      MeetingCase{"JustWithinReachLeft", {kWall}, {9.01f, 10.5f}, {0}},
                      MeetingCase{"JustWithinReachAboveTheCorner", {kWall}, {12.99f, 11.99f}, {0}},
                      // Touching counts, as it does in Box2D's broad phase.
                      MeetingCase{"TouchingTheFarSide", {kWall}, {13.0f, 10.5f}, {0}},
                      MeetingCase{"JustBeyondReach", {kWall}, {13.01f, 10.5f}, {}},
                      MeetingCase{"FarAway", {kWall, kFarWall}, {25.0f, 25.0f}, {}},
                      // Beyond every box: the look-up is clamped to the grid's edge cells and
                      // still finds only what it meets.
                      MeetingCase{"BeyondTheGridsEdge", {kWall, kFarWall}, {41.5f, 46.0f}, {1}},
                      MeetingCase{"OutsideTheGridNextToAnEdgeBox", {kWall, kFarWall}, {9.0f, 8.0f}, {}},
                      // Both walls lie across every cell the look-up covers: each is found once,
                      // in the order given.
                      MeetingCase{"TwoWallsAcrossManyCells", {kCrossingWall, kWall}, {11.2f, 10.5f}, {0, 1}},
                      MeetingCase{"OrderGivenNotOrderMet", {kFarWall, kWall, kCrossingWall}, {11.2f, 10.5f}, {1, 2}},
                      MeetingCase{"NoBoxes", {}, {11.0f, 10.5f}, {}},
                      MeetingCase{"NotANumber", {kWall}, {std::numeric_limits<float>::quiet_NaN(), 10.5f}, {}},
                      // Spread wider than the most cells the grid keeps: the cells grow, and still cover.
                      MeetingCase{
                          "SpreadWiderThanTheGrid",
                          {{{-1.0e5f, -1.0e5f}, {-1.0e5f, -1.0e5f}}, kWall, {{1.0e5f, 1.0e5f}, {1.0e5f, 1.0e5f}}},
                          {9.5f, 10.5f},
                          {1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(BoxGrid, BuildingAgainForgetsTheLastBoxes) {
    BoxGrid grid;
    grid.Build({kWall}, 0.5f, 1.5f);
    grid.Build({kFarWall}, 0.5f, 1.5f);
    Found found;
    grid.Meeting({10.5f, 10.2f}, {11.5f, 10.8f}, found);
    EXPECT_EQ(found, Found{});
    grid.Meeting({40.5f, 42.0f}, {40.6f, 42.1f}, found);
    EXPECT_EQ(found, Found{0});
}

}  // namespace
