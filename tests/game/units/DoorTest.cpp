// Gates: the two leaves swing open, 4 degrees a frame, while the hero is near a built gate, and
// swing shut when he has gone.

#include <gtest/gtest.h>

#include <string>

#include "game/units/Building.h"
#include "game/units/Door.h"
#include "game/units/support/BaseScene.h"
#include "platform/core/GameObject.h"
#include "support/Printers.h"

namespace {

class Gates : public BaseScene {
protected:
    // A gate of two leaves one unit apart along x at z = 4, then a wall.
    void LoadGate(bool secondBuilt = true) {
        structures = {{"gateA", {0.0f, 4.0f}}, {"GateB", {1.0f, 4.0f}}, {"Wall", {-4.0f, 4.0f}}};
        Load();
        MakeWhole(0);
        if (secondBuilt) MakeWhole(1);
    }
    float angle(int index) const { return structure(index).GetChild(0)->localEulerAngles().z; }
    Door& door() const { return *structure(0).GetComponent<Door>(); }
};

TEST_F(Gates, OnlyTheFirstLeafOfAPairSwingsBoth) {
    LoadGate();
    ASSERT_NE(structure(0).GetComponent<Door>(), nullptr);
    EXPECT_EQ(structure(1).GetComponent<Door>(), nullptr);
    EXPECT_EQ(structure(2).GetComponent<Door>(), nullptr);
    Frames(1);
    EXPECT_EQ(door().neighbour.get(), &structure(1));
    EXPECT_FLOAT_EQ(door().rotateSpeed, 4.0f);
}

// Where the hero stands, and how the leaves turn in the next frame.
struct ReachCase {
    const char* name;
    glm::vec2 hero;
    bool secondBuilt;
    float first;  // the door's leaf after one frame
    bool close;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class GateReach : public Gates, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(GateReach, OpensOnlyWithinReachOfABuiltGate) {
    const ReachCase& c = GetParam();
    LoadGate(c.secondBuilt);
    PutHero(c.hero);
    Frames(1);
    EXPECT_FLOAT_EQ(angle(0), c.first);
    EXPECT_FLOAT_EQ(angle(1), -c.first);
    EXPECT_EQ(door().closeToPlayer, c.close);
}

INSTANTIATE_TEST_SUITE_P(Cases, GateReach,
                         ::testing::Values(ReachCase{"NearTheDoorLeaf", {0.0f, 1.1f}, true, 4.0f, true},
                                           ReachCase{"NearThePartnerLeaf", {3.9f, 4.0f}, true, 4.0f, true},
                                           ReachCase{"JustOutOfReach", {4.0f, 4.0f}, true, 0.0f, false},
                                           ReachCase{"PartnerUnbuilt", {0.0f, 3.0f}, false, 0.0f, false}),
                         [](const ::testing::TestParamInfo<ReachCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// The swing counts frames, whatever their length.
class GateSwing : public Gates, public ::testing::WithParamInterface<double> {};

TEST_P(GateSwing, OpensTo152AndShutsAgain) {
    const double frame = GetParam();
    LoadGate();
    PutHero({0.5f, 2.0f});
    Frames(37, frame);
    EXPECT_FLOAT_EQ(angle(0), 148.0f);
    Frames(1, frame);
    EXPECT_FLOAT_EQ(angle(0), 152.0f);
    EXPECT_FLOAT_EQ(angle(1), -152.0f);
    Frames(10, frame);
    EXPECT_FLOAT_EQ(angle(0), 152.0f);
    EXPECT_TRUE(door().closeToPlayer);

    PutHero({0.5f, -10.0f});
    Frames(37, frame);
    EXPECT_FLOAT_EQ(angle(0), 4.0f);
    EXPECT_FALSE(door().closeToPlayer);
    Frames(1, frame);
    EXPECT_NEAR(angle(0), 0.0f, 1e-4f);
    EXPECT_NEAR(angle(1), 0.0f, 1e-4f);
    Frames(10, frame);
    EXPECT_NEAR(angle(0), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, GateSwing, ::testing::Values(1.0 / 60.0, 1.0 / 30.0), FrameRateName());

TEST_F(Gates, FallenPartnerStopsTheGateWhereItIs) {
    LoadGate();
    PutHero({0.5f, 2.0f});
    Frames(5);
    building(1).ReceiveDamage(1000);
    PutHero({0.5f, -10.0f});
    Frames(5);
    EXPECT_FLOAT_EQ(angle(0), 20.0f);
}

}  // namespace
