// The hero's aim at the nearest zombie, his facing and legs while shooting, and his shots.
#include <gtest/gtest.h>

#include <set>

#include "HeroFixture.h"
#include "game/player/UpgradeWeapons.h"
#include "game/ui/Arrow.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleSystem.h"
#include "support/Printers.h"

namespace {

using hero_test::HeroFixture;
using hero_test::kBullets;

// Checks the hero's fighting by placing dummy zombies around him and reading his target, animator
// flags, position and bullet pool. Aiming reads the registry's zombie list, so both distance and
// list order decide the outcome. Shots are fired mostly by calling the `Shot` component directly,
// which separates pool, spread, sound and flash from the timing of the shooting clip; the last
// test lets the clip fire by itself. The scene must be loaded before a dummy is placed, since its
// position is taken from the hero's.
constexpr glm::vec2 kTouch{540.0f, 900.0f};

class PlayerCombat : public HeroFixture {
protected:
    /// A dummy zombie `distance` units from the hero along the ground-plane direction `dir`.
    GameObject* DummyAt(glm::vec3 dir, float distance, bool active = true) {
        return Dummy(heroPosition() + glm::normalize(dir) * distance, active);
    }
    // A waiting bullet is a child of the pool object and a flying one is a root of the scene, so
    // the child count tells how many can still be fired.
    int pooled() const { return parts.bulletParent->childCount(); }
    // Looks at the source of the weapon selected now, so changing `weaponIndex` between shot and
    // check would read another source.
    bool soundPlaying() const { return sound->audioSource[UpgradeWeapons::weaponIndex]->isPlaying(); }
    bool flashPlaying() const { return hero->bulletSpawnParticle->isPlaying(); }
    Shot& shot() const { return *parts.model->GetComponent<Shot>(); }
};

struct AimCase {
    const char* name;
    struct Zombie {
        glm::vec3 dir;
        float distance;
        bool active;
    };
    std::vector<Zombie> zombies;
    // Counts in list order, which is also the order in which the test makes the dummies.
    int expected;  // index of the target, -1 for none
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class PlayerAim : public PlayerCombat, public testing::WithParamInterface<AimCase> {};

TEST_P(PlayerAim, TakesTheNearestActiveZombieWithinFiveUnits) {
    Load();
    std::vector<GameObject*> zombies;
    for (const AimCase::Zombie& z : GetParam().zombies) zombies.push_back(DummyAt(z.dir, z.distance, z.active));
    Frame();
    GameObject* expected = GetParam().expected < 0 ? nullptr : zombies[static_cast<size_t>(GetParam().expected)];
    EXPECT_EQ(hero->target.get(), expected);
}

// Order matters in these rows. An inactive zombie at 2 units listed before an active one at 4
// leaves the hero without a target, but listed after it changes nothing. At equal distances of 3
// the earlier entry is kept.
INSTANTIATE_TEST_SUITE_P(
    Zombies, PlayerAim,
    testing::Values(AimCase{"TieKeepsTheEarlier", {{{1, 0, 0}, 3.0f, true}, {{-1, 0, 0}, 3.0f, true}}, 0},
                    AimCase{"NearerLaterWins", {{{1, 0, 0}, 4.0f, true}, {{0, 0, 1}, 2.0f, true}}, 1},
                    AimCase{"InactiveNearestBlocksLaterOnes", {{{1, 0, 0}, 2.0f, false}, {{0, 0, 1}, 4.0f, true}}, -1},
                    AimCase{"InactiveNearerLaterIsPassedBy", {{{1, 0, 0}, 4.0f, true}, {{0, 0, 1}, 2.0f, false}}, 0},
                    AimCase{"OutOfRange", {{{1, 0, 0}, 5.5f, true}}, -1}, AimCase{"NoZombies", {}, -1}),
    [](const testing::TestParamInfo<AimCase>& test) { return std::string(test.param.name); });

// Taking and keeping a target have different limits: one found at 4.9 units is still held at 5.5,
// where a new one would not be taken, and is lost at 6.1. The gap keeps the aim from flickering at
// the edge.
TEST_F(PlayerCombat, ATargetStaysBetweenFiveAndSixUnitsAndIsDroppedBeyond) {
    Load();
    GameObject* zombie = DummyAt({0, 0, 1}, 4.9f);
    Frame();
    ASSERT_EQ(hero->target.get(), zombie);
    zombie->SetPosition(heroPosition() + glm::vec3(0.0f, 0.0f, 5.5f));
    Steps(3);
    EXPECT_EQ(hero->target.get(), zombie);
    EXPECT_TRUE(Leg("Shot"));
    zombie->SetPosition(heroPosition() + glm::vec3(0.0f, 0.0f, 6.1f));
    Frame();
    EXPECT_EQ(hero->target.get(), nullptr);
    EXPECT_FALSE(Leg("Shot"));
}

TEST_F(PlayerCombat, AnInactiveNearestZombieKeepsTheOldTargetForThatStep) {
    Load();
    GameObject* first = DummyAt({1, 0, 0}, 4.0f);
    Frame();
    ASSERT_EQ(hero->target.get(), first);
    // Now an inactive zombie nearer still heads the list, and an active one comes nearer than the target.
    GameObject* hidden = DummyAt({0, 0, 1}, 1.0f, false);
    // `Dummy` appends to the list, so the entry is moved to the front by hand. Only the registry's
    // reference is removed; the object itself stays in the scene.
    game().zombies.pop_back();
    game().zombies.insert(game().zombies.begin(), Ref<GameObject>(hidden));
    DummyAt({0, 0, -1}, 3.0f);
    Frame();
    EXPECT_EQ(hero->target.get(), first);
    // Once active, the same zombie wins at 1 unit over those at 3 and 4, so only its inactive
    // state had held the aim back.
    hidden->SetActive(true);
    Frame();
    EXPECT_EQ(hero->target.get(), hidden);
}

TEST_F(PlayerCombat, StandingWithATargetTheHeroTurnsToIt) {
    Load();
    DummyAt({1, 0, 0}, 3.0f);
    // One second of frames gives the turn time to finish. Yaw 0 looks along +z and 90 along +x,
    // where the dummy stands.
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60.0);
    EXPECT_NEAR(heroYaw(), 90.0f, 0.5f);
    EXPECT_TRUE(Leg("Shot"));
}

struct LegCase {
    const char* name;
    glm::vec2 drag;
    // The one direction flag expected to be set; the test requires the other three to be clear.
    const char* leg;
};

void PrintTo(const LegCase& c, std::ostream* os) { *os << c.name; }

class PlayerLegs : public PlayerCombat, public testing::WithParamInterface<LegCase> {};

// The target stands to the north (+z); the hero faces it whichever way he walks.
TEST_P(PlayerLegs, StepsForwardBackOrSidewaysRelativeToTheTarget) {
    Load();
    DummyAt({0, 0, 1}, 3.0f);
    // The target has to be taken before the walk begins, so that the legs are chosen relative to
    // it from the first step.
    Frame();
    input.Press(kTouch.x, kTouch.y);
    // The press gets a frame of its own, so that the drag is measured from the touch-down point.
    Frame();
    input.Drag(kTouch.x + GetParam().drag.x, kTouch.y + GetParam().drag.y);
    Frame();
    const glm::vec3 from = heroPosition();
    Steps(10);
    const glm::vec3 walked = heroPosition() - from;
    const glm::vec3 dir = glm::normalize(glm::vec3(GetParam().drag.x, 0.0f, GetParam().drag.y));
    // The test stores no speed, so the default of 4 applies: ten steps of 0.02 s cover 0.8 units.
    // The dot product counts only the way made along the drag.
    EXPECT_NEAR(glm::dot(walked, dir), 4.0f * 10.0f * 0.02f, 1e-3f);  // full speed while shooting
    for (const char* leg : {"Forward", "Back", "Left", "Right"}) {
        EXPECT_EQ(Leg(leg), std::string(leg) == GetParam().leg) << leg;
    }
    // Facing the target, not the way he walks.
    const glm::vec3 toTarget = game().zombies[0]->position() - heroPosition();
    // `atan2` measures from +x towards +z, while yaw runs from +z towards +x, hence the sign
    // change and the 90 degrees. A target straight along +z gives -90 + 90 = 0, one along +x gives
    // 0 + 90 = 90.
    const float yaw = -std::atan2(toTarget.z, toTarget.x) * 57.29578f + 90.0f;
    // `remainder` brings the difference into -180 to 180, so headings of 359 and 1 count as 2
    // degrees apart. The wide tolerance allows for the bearing to the target shifting while he
    // strafes.
    EXPECT_NEAR(std::remainder(heroYaw() - yaw, 360.0f), 0.0f, 15.0f);
    EXPECT_TRUE(PlayerController::isMoving);
}

INSTANTIATE_TEST_SUITE_P(Drags, PlayerLegs,
                         testing::Values(LegCase{"Toward", {0.0f, 50.0f}, "Forward"},
                                         LegCase{"Away", {0.0f, -50.0f}, "Back"},
                                         LegCase{"StrafeRight", {50.0f, 0.0f}, "Right"},
                                         LegCase{"StrafeLeft", {-50.0f, 0.0f}, "Left"}),
                         [](const testing::TestParamInfo<LegCase>& test) { return std::string(test.param.name); });

TEST_F(PlayerCombat, TheFirstWalkWhileShootingInTutorialStepFourEndsTheArrow) {
    // Step 3 is the counter-check: the same walk must leave the arrow visible there.
    for (int step : {3, 4}) {
        Prefs::SetInt("Tutorial", step);
        Load();
        // The flag is static and outlives the scene, so it is set again after each load.
        Arrow::isVisible = true;
        DummyAt({0, 0, 1}, 3.0f);
        Frame();
        input.Press(kTouch.x, kTouch.y);
        Frame();
        input.Drag(kTouch.x + 30.0f, kTouch.y);
        Steps(2);
        EXPECT_EQ(Arrow::isVisible, step != 4) << step;
        // Lifts the finger before the scene is loaded again, so that the second round begins with
        // a fresh press.
        input.Release();
        Frame();
    }
}

TEST_F(PlayerCombat, AShotgunBlastFiresFiveBulletsWithTheirOwnSpread) {
    Load();
    // Set before the blast, since the bullets are expected to carry the damage in force when they
    // were fired.
    PlayerController::damage = 7;
    shot().HitShotgun();
    EXPECT_EQ(pooled(), kBullets - 5);
    std::set<float> tilts;
    std::set<float> turns;
    int fired = 0;
    // Fired bullets have left the pool and become roots of the scene, so a pass over the roots
    // finds them; other roots have no `Bullet` and are skipped.
    for (int i = 0; i < engine.scenes().active().rootCount(); ++i) {
        GameObject* object = engine.scenes().active().GetRoot(i);
        auto* bullet = object->GetComponent<Bullet>();
        if (!bullet) continue;
        ++fired;
        EXPECT_TRUE(object->activeSelf());
        EXPECT_EQ(bullet->damage(), 7);
        // The hero faces +z, so the bullet's own angles are its spread.
        const glm::vec3 euler = object->eulerAngles();
        // Maps an angle from 0..360 to -180..180 so that the limit works on both sides: 350
        // becomes 530, then 170, then -10.
        const float tilt = std::fmod(euler.x + 180.0f, 360.0f) - 180.0f;
        const float turn = std::fmod(euler.y + 180.0f, 360.0f) - 180.0f;
        EXPECT_LE(std::abs(tilt), 15.0f + 1e-3f);
        EXPECT_LE(std::abs(turn), 15.0f + 1e-3f);
        tilts.insert(tilt);
        turns.insert(turn);
    }
    EXPECT_EQ(fired, 5);
    // A set drops equal values, so five entries mean that no two bullets share a tilt; the turns
    // are checked likewise.
    EXPECT_EQ(tilts.size(), 5u);
    EXPECT_EQ(turns.size(), 5u);
    EXPECT_TRUE(soundPlaying());
    EXPECT_TRUE(flashPlaying());
}

TEST_F(PlayerCombat, AnEmptyPoolFiresNothingAndStaysSilentUntilABulletComesBack) {
    Load();
    // Six of the eight bullets go here. The blast then takes the last two and must cope with the
    // three it cannot get.
    for (int i = 0; i < kBullets - 2; ++i) shot().HitPistol();
    shot().HitShotgun();  // only two of its five are left
    EXPECT_EQ(pooled(), 0);
    RunFor(0.8f);  // the flash and the sound of the last shots are over; the bullets still fly
    ASSERT_FALSE(soundPlaying());
    ASSERT_FALSE(flashPlaying());

    // With sound and flash both over, anything playing after this call could only come from the
    // empty shot.
    shot().HitPistol();
    EXPECT_EQ(pooled(), 0);
    EXPECT_FALSE(soundPlaying());
    EXPECT_FALSE(flashPlaying());

    // Together with the 0.8 s before, 2.2 s have passed since the shots, so all eight bullets are
    // back.
    RunFor(1.4f);  // past 2 s of flight
    EXPECT_EQ(pooled(), kBullets);
    shot().HitPistol();
    EXPECT_EQ(pooled(), kBullets - 1);
    EXPECT_TRUE(soundPlaying());
    EXPECT_TRUE(flashPlaying());
}

TEST_F(PlayerCombat, TheShootingClipFiresAtTheTargetOnItsOwn) {
    Load();
    DummyAt({0, 0, 1}, 4.0f);
    // Shorter than the 2 s a bullet flies before it returns, so a shot fired in this time still
    // shows as a gap in the pool.
    RunFor(1.0f);
    EXPECT_LT(pooled(), kBullets);
}

}  // namespace
