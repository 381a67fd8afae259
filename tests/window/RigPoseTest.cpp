/*
 * Checks how RigPose turns an animator state, a time and six flags into a pose, and how that pose
 * bends a figure. The table of states covers the choice of gait and arms through FromState. The
 * later tests take the matrices from BoneBend and RootBend and push chosen points through them
 * with Apply, so they check where a foot, hip, shoulder, hand or head ends up, not the matrix
 * entries.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/backend/gl/RigPose.h"
#include "support/Printers.h"

namespace {

using Gait = RigPose::Gait;
using Arms = RigPose::Arms;

// One row of the table: the arguments for FromState, with the flags in its parameter order, then
// the gait and arms expected of it.
struct StateCase {
    const char* state;
    bool forward, back, left, right, stop, builder;
    Gait gait;
    Arms arms;
};

// This text also becomes the test's name through PrintedName, and names in a suite must differ.
// The flags tell rows of the same state apart: the two "Run2" rows become "Run2Forward" and
// "Run2Back". An empty state needs words of its own, since it would otherwise leave the name
// empty.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << (*c.state ? c.state : "no state");
    const std::array<std::pair<bool, const char*>, 6> flags{{{c.forward, "forward"},
                                                             {c.back, "back"},
                                                             {c.left, "left"},
                                                             {c.right, "right"},
                                                             {c.stop, "stop"},
                                                             {c.builder, "builder"}}};
    for (const auto& [set, flag] : flags) {
        if (set) *os << ' ' << flag;
    }
}

class RigPoseStates : public testing::TestWithParam<StateCase> {};

TEST_P(RigPoseStates, ReadsTheAnimatorState) {
    const StateCase& c = GetParam();
    const RigPose pose = RigPose::FromState(c.state, 0.3f, c.forward, c.back, c.left, c.right, c.stop, c.builder);
    EXPECT_EQ(pose.gait, c.gait);
    EXPECT_EQ(pose.arms, c.arms);
    // None of the states in the table is a death, so the figure must stay upright although the
    // time is past zero.
    EXPECT_EQ(pose.fallen, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(States, RigPoseStates,
                         testing::Values(
                             // The hero: his bools choose the gait; "Stop" stands him still even while shooting.
                             StateCase{"Idle1", false, false, false, false, true, false, Gait::Still, Arms::Hanging},
                             StateCase{"Run2", true, false, false, false, false, false, Gait::Forward, Arms::Swinging},
                             StateCase{"Run2", false, true, false, false, false, false, Gait::Back, Arms::Swinging},
                             StateCase{"Run3", false, false, true, false, false, false, Gait::Sideways, Arms::Swinging},
                             StateCase{"Shoot1", false, false, false, true, false, false, Gait::Sideways, Arms::Aiming},
                             StateCase{"Shoot4", true, false, false, false, true, false, Gait::Still, Arms::Aiming},
                             // A zombie runs without direction bools, and claws when it attacks.
                             StateCase{"Run", false, false, false, false, false, false, Gait::Forward, Arms::Swinging},
                             StateCase{"Attack", false, false, false, false, false, false, Gait::Still, Arms::Clawing},
                             // Workers.
                             StateCase{"Walk", false, false, false, false, false, false, Gait::Forward, Arms::Swinging},
                             StateCase{"Carry", false, false, false, false, false, false, Gait::Forward,
                                       Arms::Carrying},
                             StateCase{"Work", false, false, false, false, false, false, Gait::Still, Arms::Digging},
                             StateCase{"Work", false, false, false, false, false, true, Gait::Still, Arms::Hammering},
                             StateCase{"", false, false, false, false, false, false, Gait::Still, Arms::Hanging}),
                         PrintedName());

// The fourth component is 1 so that the matrix's translation moves the point as well; a bend about
// a joint away from the origin needs it.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

TEST(RigPose, LegsSwingOppositeWays) {
    const RigPose pose = RigPose::FromState("Walk", 0.25f, false, false, false, false, false, false);
    // The foot hangs straight down from the hip at the origin. Equal and opposite swings carry the
    // two feet to opposite z at the same height.
    const glm::vec3 foot(0.0f, -0.85f, 0.0f);
    const glm::vec3 left = Apply(pose.BoneBend("LeftUpLeg", glm::vec3(1.0f)), foot);
    const glm::vec3 right = Apply(pose.BoneBend("RightUpLeg", glm::vec3(1.0f)), foot);
    // Without this, two legs that do not move at all would pass the comparisons below, as 0 equals
    // -0.
    EXPECT_GT(std::abs(left.z), 0.3f);
    EXPECT_NEAR(left.z, -right.z, 1e-5f);
    EXPECT_NEAR(left.y, right.y, 1e-5f);
}

TEST(RigPose, CentredLimbsTurnAboutTheirJoint) {
    // A zombie's leg is drawn centred on its object: its hip end must stay where it is.
    const RigPose pose = RigPose::FromState("Run", 0.25f, false, false, false, false, false, false);
    // The leg is 0.9 long and centred, so its ends lie at y = 0.45 and y = -0.45.
    const glm::vec3 scale(0.13f, 0.9f, 0.13f);
    const glm::mat4 bend = pose.BoneBend("LeftLeg", scale);
    const glm::vec3 hip = Apply(bend, {0.0f, 0.45f, 0.0f});  // the top, in the unscaled frame
    EXPECT_NEAR(glm::length(hip - glm::vec3(0.0f, 0.45f, 0.0f)), 0.0f, 1e-5f);
    // The far end must move, or a bend that does nothing would pass the check on the hip.
    EXPECT_GT(glm::length(Apply(bend, {0.0f, -0.45f, 0.0f}) - glm::vec3(0.0f, -0.45f, 0.0f)), 0.1f);
    // Its arm is held out along +z and turns about the shoulder at its rear end.
    const RigPose clawing = RigPose::FromState("Attack", 0.25f, false, false, false, false, false, false);
    // The arm is 0.6 long along z, which puts the shoulder at z = -0.3.
    const glm::vec3 armScale(0.1f, 0.1f, 0.6f);
    const glm::vec3 shoulder = Apply(clawing.BoneBend("RightArm", armScale), {0.0f, 0.0f, -0.3f});
    EXPECT_NEAR(glm::length(shoulder - glm::vec3(0.0f, 0.0f, -0.3f)), 0.0f, 1e-5f);
}

TEST(RigPose, AimingRaisesTheGunArmForward) {
    const RigPose pose = RigPose::FromState("Shoot1", 0.0f, false, false, false, false, true, false);
    // The hand starts 0.55 below the shoulder. A quarter turn forward brings it to shoulder height
    // and 0.55 ahead, so (0, -0.55, 0) becomes (0, 0, 0.55).
    const glm::vec3 hand = Apply(pose.BoneBend("RightArm", glm::vec3(1.0f)), {0.0f, -0.55f, 0.0f});
    EXPECT_NEAR(hand.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hand.z, 0.55f, 1e-4f);  // +z is where the character faces
}

TEST(RigPose, UnknownBonesStayAsTheyAre) {
    const RigPose pose = RigPose::FromState("Walk", 0.4f, false, false, false, false, false, false);
    // "LeftArmMesh" continues a name built like "RightArm", so a match on the beginning of a name
    // would not do. The comparison is exact: these bones get the identity itself.
    for (const char* bone : {"Head", "Body", "Hips", "LeftArmMesh", "Gun"}) {
        EXPECT_EQ(pose.BoneBend(bone, glm::vec3(1.0f)), glm::mat4(1.0f)) << bone;
    }
}

TEST(RigPose, TheDeadFallOnTheirBacksOverTheClip) {
    const struct {
        float time;
        float fallen;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        for (const char* state : {"Dead", "Die"}) {
            // The forward flag is set on purpose: a death must override it and leave the gait
            // still.
            const RigPose pose = RigPose::FromState(state, c.time, true, false, false, false, false, false);
            EXPECT_EQ(pose.fallen, c.fallen) << state << " at " << c.time;
            EXPECT_EQ(pose.gait, Gait::Still);
        }
    }
    const RigPose flat = RigPose::FromState("Die", 1.0f, false, false, false, false, false, false);
    // Halfway cases are not bent here; at 1 second the fall is complete and a head 1.7 up lies 1.7
    // behind.
    const glm::vec3 head = Apply(flat.RootBend(), {0.0f, 1.7f, 0.0f});
    EXPECT_NEAR(head.z, -1.7f, 1e-4f);  // backwards, away from where he faced
    EXPECT_GT(head.y, 0.0f);            // resting on the ground, not in it
    // A default pose has not fallen, so the root must be left exactly as it is.
    EXPECT_EQ(RigPose().RootBend(), glm::mat4(1.0f));
}

}  // namespace
