// Builders: hired from hostages, they walk to the nearest structure that is not whole, hammer it
// up step by step, idle at a random one when all stand whole, and go back to the hostage pool when
// they die.

#include <gtest/gtest.h>

#include <string>

#include "game/units/Builder.h"
#include "game/units/Building.h"
#include "game/units/Hostage.h"
#include "game/units/support/BaseScene.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

// Ten wall pieces in a row along +x, 3 units apart, starting 3 units from the base.
std::vector<BaseScene::Structure> Row() {
    // Fixing the names in the table keeps child index and name in step, so `Wall7` is child 7 in
    // the tests that go by index.
    static const char* names[] = {"Wall0", "Wall1", "Wall2", "Wall3", "Wall4",
                                  "Wall5", "Wall6", "Wall7", "Wall8", "Wall9"};
    std::vector<BaseScene::Structure> row;
    for (int i = 0; i < 10; ++i) row.push_back({names[i], {3.0f + 3.0f * static_cast<float>(i), 0.0f}});
    return row;
}

class Builders : public BaseScene {
protected:
    // Reads an animator flag of the unit. Flags change at once, while the animator's current state
    // may need another step to follow.
    bool Bool(const Builder& builder, const char* name) const { return builder.anim->GetBool(name); }
    // The coloured part of a health bar is the bar's first child, and its fill is the share of
    // health left, from 0 to 1.
    float fill(int bar) const { return healthBar(bar).GetChild(0)->GetComponent<Image>()->fillAmount(); }
};

TEST_F(Builders, HiredHostageTakesUpTheTrade) {
    // Health and speed depend on the world, so the preference is written before anything is loaded
    // or hired. World 2 gives 300 health, where world 0 gives 200.
    Prefs::SetInt("World", 2);
    structures = Row();
    Load();
    // This first hire takes hostage 0, so the builder under test is hostage 1 and the bar index
    // can be told apart from the hostage index.
    Hire({0.0f, 0.0f});
    Builder& builder = Hire({0.0f, 2.0f});
    GameObject& unit = builder.gameObject();

    EXPECT_TRUE(builder.isAlive);
    EXPECT_EQ(builder.health, 300);
    EXPECT_EQ(builder.fullHealth, 300);
    EXPECT_FLOAT_EQ(builder.speed, 2.8f);
    ASSERT_TRUE(builder.rb);
    EXPECT_FALSE(builder.rb->useGravity());
    EXPECT_TRUE(builder.rb->freezeRotation());
    EXPECT_TRUE(unit.GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(Bool(builder, "Builder"));
    EXPECT_FALSE(Bool(builder, "Idle"));
    ASSERT_TRUE(builder.helmet);
    EXPECT_EQ(builder.helmet->name(), "BuilderHelmet");
    EXPECT_TRUE(builder.helmet->activeSelf());
    ASSERT_TRUE(builder.hammer);
    EXPECT_EQ(builder.hammer->name(), "Hammer");
    // The helmet shows from the moment of hiring, but the hammer stays hidden until there is work
    // within reach.
    EXPECT_FALSE(builder.hammer->activeSelf());
    // Hostage 1 uses bar 2: bar 0 is the hero's.
    EXPECT_EQ(builder.healthBar.get(), &healthBar(2));
    EXPECT_FLOAT_EQ(fill(2), 1.0f);
    EXPECT_TRUE(Listed(game().builders, unit));
}

// Which structure a builder heads for, after one physics step.
struct ChoiceCase {
    const char* name;
    std::vector<BaseScene::Structure> structures;
    std::vector<int> whole;  // structures standing whole before the builder comes
    glm::vec2 builderAt;
    // Indices follow the order of `structures`, the order in which the scene makes them children.
    int expected;  // child index, or -1 for none
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class BuilderChoice : public Builders, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(BuilderChoice, HeadsForTheNearestStructureThatIsNotWhole) {
    const ChoiceCase& c = GetParam();
    structures = c.structures;
    Load();
    // Whole structures are prepared before the hire, so the builder's very first choice already
    // sees them as whole.
    for (int index : c.whole) MakeWhole(index);
    Builder& builder = Hire(c.builderAt);
    Frames(1);
    if (c.expected < 0) {
        EXPECT_FALSE(builder.currentBuilding);
    } else {
        EXPECT_EQ(builder.currentBuilding.get(), &structure(c.expected));
    }
}

// The search keeps the first of equally near structures, so child 0 wins at 4 units on either
// side. The limit itself is outside the range: a structure at 99.5 units is chosen, one at exactly
// 100 is not, and the builder is then left without a target.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderChoice,
    ::testing::Values(
        ChoiceCase{"NearerUnbuiltWins", {{"Far", {7.0f, 0.0f}}, {"Near", {0.0f, 5.0f}}}, {}, {0.0f, 0.0f}, 1},
        ChoiceCase{"WholeOneIsPassedBy", {{"Whole", {2.0f, 0.0f}}, {"Unbuilt", {9.0f, 0.0f}}}, {0}, {0.0f, 0.0f}, 1},
        ChoiceCase{
            "EarlierWinsOnEqualDistance", {{"Left", {-4.0f, 0.0f}}, {"Right", {4.0f, 0.0f}}}, {}, {0.0f, 0.0f}, 0},
        ChoiceCase{
            "NothingWithinHundredUnits", {{"Far", {100.0f, 0.0f}}, {"Farther", {0.0f, 140.0f}}}, {}, {0.0f, 0.0f}, -1},
        ChoiceCase{"JustWithinHundredUnits", {{"Far", {99.5f, 0.0f}}}, {}, {0.0f, 0.0f}, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Builders, NearerStructureKeepsPriorityWhenAFartherOneIsHit) {
    structures = {{"AtSeven", {7.0f, 0.0f}}, {"AtFive", {0.0f, 5.0f}}};
    Load();
    Builder& builder = Hire({0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(builder.currentBuilding.get(), &structure(1));
    // The blow lands on the structure 7 units off while the target is about 5 units off. Distance
    // alone decides, so being hit gives the farther one no claim.
    building(0).ReceiveDamage(30);
    Frames(1);
    EXPECT_EQ(builder.currentBuilding.get(), &structure(1));
}

TEST_F(Builders, WalksToTheStructureAndTurnsToFaceIt) {
    structures = {{"Wall", {0.0f, 5.0f}}};
    Load();
    Builder& builder = Hire({0.0f, 0.0f});
    // The builder starts by facing +x, at a right angle to its way, so that the turn can be seen.
    builder.gameObject().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    Frames(10);
    const glm::vec3 at = builder.gameObject().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    // Ten steps of 0.02 s at speed 2 make 0.4 units, far short of the wall at 5, so the builder
    // must still be walking with its hammer hidden.
    EXPECT_NEAR(at.z, 10 * 0.02f * 2.0f, 1e-3f);
    EXPECT_FALSE(Bool(builder, "Work"));
    EXPECT_EQ(builder.anim->currentStateName(), "Walk");
    EXPECT_FALSE(builder.hammer->activeSelf());
    EXPECT_FALSE(structure(0).activeSelf());
    // Facing +z is yaw 0; the builder turned from 90 toward it.
    const glm::vec3 forward = builder.gameObject().forward();
    // A forward z above 0.9 means that the yaw is within about 26 degrees of straight ahead; the
    // turn need not be finished.
    EXPECT_GT(forward.z, 0.9f);
}

TEST_F(Builders, RaisesAnUnbuiltStructureOnArrival) {
    structures = {{"Wall", {0.0f, 1.3f}}};
    Load();
    Builder& builder = Hire({0.0f, 0.0f});
    // 1.3 units away: it walks 0.04 per step until within reach.
    int steps = 0;
    // The limit of 100 steps ends the loop if the builder never arrives. Until the wall is raised
    // it must not be listed, as the check inside the loop holds on every pass.
    while (!structure(0).activeSelf() && steps < 100) {
        EXPECT_FALSE(Listed(game().buildings(), structure(0)));
        Frames(1);
        ++steps;
    }
    // Eight steps of 0.04 shorten 1.3 units to 0.98, and the ninth step brings the first stroke.
    // In world 0 a stroke adds 1, hence the health of 1 below.
    EXPECT_EQ(steps, 9);
    EXPECT_TRUE(Listed(game().buildings(), structure(0)));
    EXPECT_EQ(building(0).health, 1);
    EXPECT_TRUE(Bool(builder, "Work"));
    EXPECT_TRUE(builder.hammer->activeSelf());
    // The flag is set in the step of arrival, and the animator gets one more step to pass into the
    // matching state.
    Frames(1);
    EXPECT_EQ(builder.anim->currentStateName(), "Work");
}

// From nothing to whole, for one builder at the structure.
struct RiseCase {
    int world;
    int strokes;         // steps that add health
    // It can exceed the starting `fullHealthPoint`, because the last stroke is not cut down to
    // fit.
    int finalFullPoint;  // where `fullHealthPoint` ends: the health reached
};

void PrintTo(const RiseCase& c, std::ostream* os) { *os << "world " << c.world; }

class BuilderRise : public Builders, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(BuilderRise, StructureBecomesWholeAtItsFullHealth) {
    const RiseCase& c = GetParam();
    Prefs::SetInt("World", c.world);
    // At half a unit the wall is within reach from the start, so no step goes on walking and the
    // count of steps equals the count of strokes.
    structures = {{"Wall", {0.0f, 0.5f}}};
    Load();
    EXPECT_EQ(building(0).fullHealthPoint, 140 + 70 * c.world);
    Hire({0.0f, 0.0f});
    Frames(c.strokes);
    // Each stroke adds the world number plus one. The health has now reached the full point, but
    // `fullHp` is still false: it takes the next step to notice this and mark the structure whole.
    EXPECT_EQ(building(0).health, c.strokes * (c.world + 1));
    EXPECT_FALSE(building(0).fullHp);
    Frames(1);
    EXPECT_TRUE(building(0).fullHp);
    // That same step moves the full point up to the health reached, so a structure that overshot
    // still counts as exactly full.
    EXPECT_EQ(building(0).fullHealthPoint, c.finalFullPoint);
    // Hammering on keeps it whole and adds nothing.
    Frames(5);
    EXPECT_TRUE(building(0).fullHp);
    EXPECT_EQ(building(0).health, c.finalFullPoint);
}

// The strokes are the full point divided by the gain, rounded up. World 2 starts at 140 + 70 * 2 =
// 280 and gains 3 a stroke: 93 strokes give 279, the 94th gives 282, and 282 becomes the new full
// point.
INSTANTIATE_TEST_SUITE_P(Worlds, BuilderRise,
                         ::testing::Values(RiseCase{0, 140, 140}, RiseCase{1, 105, 210}, RiseCase{2, 94, 282}),
                         PrintedName());

TEST_F(Builders, TwoBuildersRaiseAStructureTwiceAsFast) {
    structures = {{"Wall", {0.0f, 0.0f}}};
    Load();
    Hire({0.3f, 0.0f});
    Hire({-0.3f, 0.0f});
    Frames(20);
    // Both stand within reach, so 20 steps of two strokes at 1 health each give 40; neither blocks
    // the other or shares a stroke.
    EXPECT_EQ(building(0).health, 40);
}

TEST_F(Builders, KnockedDownStructureRisesAgainFromNothing) {
    structures = {{"Wall", {0.0f, 2.0f}}};
    Load();
    MakeWhole(0);
    // A blow equal to the full point takes the health to exactly 0, which hides the structure and
    // takes it off the list.
    building(0).ReceiveDamage(building(0).fullHealthPoint);
    EXPECT_FALSE(structure(0).activeSelf());
    EXPECT_FALSE(Listed(game().buildings(), structure(0)));
    Builder& builder = Hire({0.0f, 0.0f});
    Frames(40);  // a second's walk at 0.04 per step, then hammering
    EXPECT_EQ(builder.currentBuilding.get(), &structure(0));
    EXPECT_TRUE(structure(0).activeSelf());
    EXPECT_TRUE(Listed(game().buildings(), structure(0)));
    EXPECT_GT(building(0).health, 0);
    // Forty strokes would give 40. Staying below that shows that the steps spent walking added
    // nothing and that the old health did not come back.
    EXPECT_LT(building(0).health, 40);
}

TEST_F(Builders, IdlesAtOneOfTheFirstTenWhenAllStandWhole) {
    structures = Row();
    structures.push_back({"Wall10", {0.0f, 30.0f}});
    Load();
    // Index 10 is made whole too; otherwise the builder would go there to mend it and never have
    // to pick an idle spot.
    for (int i = 0; i < 11; ++i) MakeWhole(i);
    Builder& builder = Hire({0.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(builder.currentBuilding);
    // The pick is random, so the test records whichever index came up and checks the bound and
    // what follows from it.
    const int chosen = builder.currentBuilding->GetSiblingIndex();
    EXPECT_LT(chosen, 10);
    // It keeps that one while everything stays whole, and goes there to hammer.
    Frames(800);  // long enough to reach the farthest of the ten
    // The farthest of the ten is 30 units away, and 800 steps of 0.04 cover 32, so the builder has
    // arrived whichever it picked.
    EXPECT_EQ(builder.currentBuilding->GetSiblingIndex(), chosen);
    EXPECT_TRUE(Bool(builder, "Work"));
    EXPECT_TRUE(building(chosen).fullHp);
    // A damaged structure takes the builder away from its idle spot.
    const int damaged = chosen == 0 ? 1 : 0;
    building(damaged).ReceiveDamage(10);
    Frames(1);
    EXPECT_EQ(builder.currentBuilding.get(), &structure(damaged));
}

TEST_F(Builders, HitFlashesAndShowsTheHealthBar) {
    structures = Row();
    Load();
    Builder& builder = Hire({0.0f, -20.0f});
    builder.ReceiveDamage(50);
    EXPECT_EQ(BodyColour(builder.gameObject()), kPalette[4]);
    EXPECT_EQ(builder.health, 150);
    EXPECT_TRUE(healthBar(1).activeSelf());
    // 150 of 200 health left is a fill of 0.75.
    EXPECT_FLOAT_EQ(fill(1), 0.75f);
    Frames(4);
    // The flash colour lasts through the fourth frame and has given way to the builder's own
    // colour by the sixth.
    EXPECT_EQ(BodyColour(builder.gameObject()), kPalette[4]);
    Frames(2);
    EXPECT_EQ(BodyColour(builder.gameObject()), kPalette[2]);
    EXPECT_TRUE(builder.isAlive);
}

TEST_F(Builders, DeadBuilderReturnsToTheHostagePool) {
    structures = {{"Wall", {0.0f, 6.0f}}};
    Load();
    // A second builder stays alive so that the roster and the counter drop to one, not to zero,
    // which shows that only the fallen unit was removed.
    Hire({-3.0f, -3.0f});
    Builder& builder = Hire({0.0f, 0.0f});
    GameObject& unit = builder.gameObject();
    EXPECT_EQ(GamePlay::builderText->text, "0/3");  // labels are written by the hiring pad
    builder.ReceiveDamage(150);
    // The first blow leaves 50 of 200 health, so this one of 60 is the one that fells the builder.
    builder.ReceiveDamage(60);

    EXPECT_FALSE(builder.isAlive);
    EXPECT_FALSE(Listed(game().builders, unit));
    EXPECT_EQ(game().builders.size(), 1u);
    EXPECT_EQ(GamePlay::builderText->text, "1/3");
    EXPECT_EQ(BodyColour(unit), kPalette[0]);
    EXPECT_TRUE(Bool(builder, "Die"));
    EXPECT_FALSE(healthBar(2).activeSelf());

    // A late blow on the fallen body changes nothing about its return.
    builder.ReceiveDamage(10);
    // The builder component is gone once the unit turns back into a hostage, so its gear is held
    // by separate references for the checks at the end.
    const Ref<GameObject> hammer = builder.hammer;
    const Ref<GameObject> helmet = builder.helmet;
    const glm::vec3 fallenAt = unit.position();
    Frames(199);
    EXPECT_EQ(unit.position(), fallenAt);  // the body lies still
    // 199 steps of 0.02 s are 3.98 s, just under the 4 s a body lies. The two further steps below
    // pass that mark.
    ASSERT_TRUE(unit.activeSelf());
    ASSERT_NE(unit.GetComponent<Builder>(), nullptr);

    Frames(2);
    EXPECT_FALSE(unit.activeSelf());
    EXPECT_EQ(unit.GetComponent<Builder>(), nullptr);
    EXPECT_EQ(unit.GetComponent<Rigidbody>(), nullptr);
    // Exactly one hostage component shows that the late blow did not start a second return.
    EXPECT_EQ(unit.GetComponents<Hostage>().size(), 1u);
    EXPECT_FALSE(hammer->activeSelf());
    EXPECT_FALSE(helmet->activeSelf());
    // The animator is fetched from the model child, since `builder` may no longer be used here. A
    // flag left set would carry over into the unit's next hiring.
    auto* anim = unit.GetChild(0)->GetComponent<Animator>();
    for (const char* name : {"Builder", "Walk", "Work", "Die", "Idle"}) EXPECT_FALSE(anim->GetBool(name)) << name;
}

}  // namespace
