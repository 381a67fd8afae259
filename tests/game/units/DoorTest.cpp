// Gates: the two leaves swing open, 4 degrees a frame, while the hero is near a built gate, and
// swing shut when he has gone.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "game/units/Building.h"
#include "game/units/Door.h"
#include "game/units/support/BaseScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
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

// Which side of the gateway the door's leaf stands on; worlds have it both ways.
struct HingeCase {
    const char* name;
    float doorX;
    float partnerX;
};

void PrintTo(const HingeCase& c, std::ostream* os) { *os << c.name; }

class GateHinges : public Gates, public ::testing::WithParamInterface<HingeCase> {
protected:
    // Both ends of a leaf's visible copy (the one mesh below the leaf), in the world.
    static std::array<glm::vec3, 2> Ends(const GameObject& leaf) {
        const MeshRenderer* copy = leaf.GetComponentInChildren<MeshRenderer>();
        if (!copy) return {};
        const GameObject& shown = copy->gameObject();
        return {shown.TransformPoint({-0.5f, 0.0f, 0.0f}), shown.TransformPoint({0.5f, 0.0f, 0.0f})};
    }
};

// Open, the end of each leaf that met its partner in the middle has swung up and out beside the
// gateway, and the leaf does not reach into the ground.
TEST_P(GateHinges, OpenLeavesStandBesideTheGateway) {
    const HingeCase& c = GetParam();
    structures = {{"gateA", {c.doorX, 4.0f}}, {"GateB", {c.partnerX, 4.0f}}, {"Wall", {-4.0f, 4.0f}}};
    Load();
    MakeWhole(0);
    MakeWhole(1);
    const float middle = 0.5f * (c.doorX + c.partnerX);
    const float halfWidth = std::abs(c.doorX - c.partnerX);  // two leaves one unit long
    std::array<int, 2> inner{};
    for (int leaf : {0, 1}) {
        const auto ends = Ends(structure(leaf));
        inner[leaf] = std::abs(ends[0].x - middle) < std::abs(ends[1].x - middle) ? 0 : 1;
        EXPECT_NEAR(ends[inner[leaf]].x, middle, 1e-4f) << "closed, leaf " << leaf << " meets its partner";
    }
    PutHero({middle, 2.0f});
    Frames(40);
    ASSERT_FLOAT_EQ(angle(0), 152.0f);
    for (int leaf : {0, 1}) {
        const auto ends = Ends(structure(leaf));
        const glm::vec3 freeEnd = ends[inner[leaf]];
        SCOPED_TRACE(testing::Message() << "leaf " << leaf << ", free end at x " << freeEnd.x << ", y " << freeEnd.y);
        EXPECT_GT(std::abs(freeEnd.x - middle), halfWidth) << "the free end stands beside the gateway";
        const float centre = 0.5f * (ends[0].x + ends[1].x);
        EXPECT_GT(std::abs(centre - middle), halfWidth) << "and so does the middle of the leaf, at x " << centre;
        EXPECT_GT(freeEnd.y, 0.0f) << "and above the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GateHinges,
                         ::testing::Values(HingeCase{"DoorLeafOnTheLeft", 0.0f, 1.0f},
                                           HingeCase{"DoorLeafOnTheRight", 1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<HingeCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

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
