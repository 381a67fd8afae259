/*
 * Checks one step of a crowd: overlapping circles on the same layer are pushed apart by inverse
 * mass, up to a cap, and a member pushed against its own move is held back. Each test adds
 * members, calls Separate once and reads the positions from members(), relying on them staying in
 * the order they were added. Two tables of cases cover a pair and a lone member with exact
 * results; two larger tests cover a wide field of pairs and a packed block.
 */
#include "platform/physics/Crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct PairCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    Crowd::Member a;
    Crowd::Member b;
    glm::vec2 expectedA;
    glm::vec2 expectedB;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name rather than as
// raw bytes.
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

// Half a unit in radius, pushed by at most 0.2 a step.
Crowd::Member At(float x, float y, float inverseMass = 1.0f, int layer = 10) {
    // The own move and last shift are left at their defaults, so the pair cases expect separation
    // alone.
    return {.position = {x, y}, .radius = 0.5f, .inverseMass = inverseMass, .layer = layer, .maxShift = 0.2f};
}

class CrowdPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(CrowdPair, EndsWhereExpected) {
    const PairCase& c = GetParam();
    Crowd crowd;
    crowd.Add(c.a);
    crowd.Add(c.b);
    crowd.Separate();
    const glm::vec2 a = crowd.members()[0].position;
    const glm::vec2 b = crowd.members()[1].position;
    EXPECT_NEAR(a.x, c.expectedA.x, 1e-5f);
    EXPECT_NEAR(a.y, c.expectedA.y, 1e-5f);
    EXPECT_NEAR(b.x, c.expectedB.x, 1e-5f);
    EXPECT_NEAR(b.y, c.expectedB.y, 1e-5f);
}

constexpr float kDiagonal = 0.35355339f;  // half a unit along a diagonal

// Two radii of 0.5 touch at distance 1. At 0.9 the overlap is 0.1, so equal masses move 0.05 each,
// while inverse masses 1 and 3 move 0.025 and 0.075. On the same spot each would need 0.5 but is
// capped at 0.2, hence 1.8 and 2.2. The diagonal pair starts 0.933 apart and ends with each centre
// 0.5 from the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdPair,
    ::testing::Values(PairCase{"OverlapSplitsEvenly", At(0, 0), At(0.9f, 0), {-0.05f, 0}, {0.95f, 0}},
                      PairCase{"HeavierGivesWayLess", At(0, 0, 1), At(0.9f, 0, 3), {-0.025f, 0}, {0.975f, 0}},
                      PairCase{"ImmovableGivesNoWay", At(0, 0, 0), At(0.9f, 0), {0, 0}, {1.0f, 0}},
                      PairCase{"BothImmovableStay", At(0, 0, 0), At(0.9f, 0, 0), {0, 0}, {0.9f, 0}},
                      PairCase{"OtherLayerPassesThrough", At(0, 0, 1, 10), At(0.9f, 0, 1, 11), {0, 0}, {0.9f, 0}},
                      PairCase{"JustTouchingIsLeftAlone", At(0, 0), At(1.0f, 0), {0, 0}, {1.0f, 0}},
                      PairCase{"SameSpotPartsAlongXByAtMostTheCap", At(2, 3), At(2, 3), {1.8f, 3}, {2.2f, 3}},
                      PairCase{"AcrossTheCellsAroundTheOrigin",
                               At(-0.33f, -0.33f),
                               At(0.33f, 0.33f),
                               {-kDiagonal, -kDiagonal},
                               {kDiagonal, kDiagonal}},
                      PairCase{"FarApartStay", At(1000, 1000), At(-1000, -1000), {1000, 1000}, {-1000, -1000}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct HoldCase {
    const char* name;
    glm::vec2 ownMove;
    glm::vec2 lastShift;
    glm::vec2 expected;  // where a member alone at the origin ends
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name << " (move " << c.ownMove.x << ", " << c.ownMove.y << "; pushed " << c.lastShift.x << ", "
         << c.lastShift.y << ")";
}

class CrowdHoldBack : public ::testing::TestWithParam<HoldCase> {};

// A member alone, so that nothing but its hold-back moves it.
TEST_P(CrowdHoldBack, EndsWhereExpected) {
    const HoldCase& c = GetParam();
    Crowd crowd;
    crowd.Add({.position = {0, 0},
               .radius = 0.5f,
               .inverseMass = 1.0f,
               .layer = 10,
               .maxShift = 0.2f,
               .ownMove = c.ownMove,
               .lastShift = c.lastShift});
    crowd.Separate();
    EXPECT_NEAR(crowd.members()[0].position.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(crowd.members()[0].position.y, c.expected.y, 1e-6f);
}

constexpr float kShare = Crowd::kHeldBackShare;

// The push against the move, times the share, is taken off, but no more than the move itself. A
// move of 0.02 pushed back by 0.1 therefore ends at -0.02, which needs a share of at least 0.2.
// The last case yields 0.9 of the least amount held back, so it drops to zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdHoldBack,
    ::testing::Values(
        HoldCase{"PushedBackTakesTheShareOffItsMove", {0.1f, 0}, {-0.05f, 0}, {-0.05f * kShare, 0}},
        HoldCase{"NeverFurtherBackThanItsMove", {0.02f, 0}, {-0.1f, 0}, {-0.02f, 0}},
        HoldCase{"OnlyThePushAgainstItsMoveCounts", {0, 0.1f}, {0.05f, -0.05f}, {0, -0.05f * kShare}},
        HoldCase{"PushedAlongItsMoveIsNotHeld", {0.1f, 0}, {0.05f, 0.05f}, {0, 0}},
        HoldCase{"StandingStillIsNotHeld", {0, 0}, {-0.05f, 0}, {0, 0}},
        HoldCase{"TheLastTraceIsDroppedToRest", {0.1f, 0}, {-0.9f * Crowd::kLeastHeldBack / kShare, 0}, {0, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Three hundred overlapping pairs of mixed sizes, spread over a field around the origin much
// wider than the hash table: each pair, wherever its cells land in the table, ends just touching.
TEST(Crowd, SeesEveryOverlappingPairAcrossTheField) {
    // The fixed seed repeats the same draws on every run.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Crowd crowd;
    for (int i = 0; i < 300; ++i) {
        // Corners lie 10 apart, and a pair reaches at most 6.15 past its corner and 1.15 before
        // it, so separate pairs never touch and one pass settles each.
        const glm::vec2 corner(static_cast<float>(i % 20) * 10.0f - 100.0f, static_cast<float>(i / 20) * 10.0f - 75.0f);
        const glm::vec2 at = corner + glm::vec2(unit(random), unit(random)) * 5.0f;
        const float angle = unit(random) * 6.2831853f;
        const float radiusA = i % 2 == 0 ? 0.4f : 0.6f;
        const float radiusB = i % 3 == 0 ? 0.6f : 0.4f;
        // Every pair starts 0.05 too close, so each member moves 0.025, well under its cap of 1.
        const float gap = radiusA + radiusB - 0.05f;
        crowd.Add({.position = at, .radius = radiusA, .inverseMass = 1.0f, .layer = 10, .maxShift = 1.0f});
        crowd.Add({.position = at + gap * glm::vec2(std::cos(angle), std::sin(angle)),
                   .radius = radiusB,
                   .inverseMass = 1.0f,
                   .layer = 10,
                   .maxShift = 1.0f});
    }
    crowd.Separate();
    for (size_t i = 0; i < crowd.members().size(); i += 2) {
        const Crowd::Member& a = crowd.members()[i];
        const Crowd::Member& b = crowd.members()[i + 1];
        EXPECT_NEAR(glm::length(a.position - b.position), a.radius + b.radius, 1e-4f) << "pair " << i / 2;
    }
}

// A packed crowd, where many pairs are pushed at once: members that cannot move stay exactly
// where they stood, even against one another, and every member ends somewhere.
TEST(Crowd, ImmovableMembersStayPutInAPackedCrowd) {
    Crowd crowd;
    for (int i = 0; i < 400; ++i) {
        // At a spacing of 0.6, direct neighbours overlap by 0.4 and diagonal ones by about 0.15.
        const glm::vec2 at(static_cast<float>(i % 20) * 0.6f, static_cast<float>(i / 20) * 0.6f);
        crowd.Add(
            {.position = at, .radius = 0.5f, .inverseMass = i % 3 == 0 ? 0.0f : 1.0f, .layer = 10, .maxShift = 0.2f});
    }
    crowd.Separate();
    for (int i = 0; i < 400; ++i) {
        const glm::vec2 start(static_cast<float>(i % 20) * 0.6f, static_cast<float>(i / 20) * 0.6f);
        const glm::vec2 end = crowd.members()[static_cast<size_t>(i)].position;
        ASSERT_TRUE(std::isfinite(end.x) && std::isfinite(end.y)) << "member " << i;
        // Members 0 and 21 are diagonal neighbours that both have zero inverse mass. The start is
        // recomputed with the same expression, so exact equality is a fair test.
        if (i % 3 == 0) {
            EXPECT_EQ(end.x, start.x) << "member " << i;
            EXPECT_EQ(end.y, start.y) << "member " << i;
        }
    }
}

}  // namespace
