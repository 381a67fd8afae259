/*
 * Checks a hired soldier from its first frame to its return as a hostage: its values per world,
 * whom it targets, when it runs or fires, and how it dies. Tests hire through the same path as the
 * game scene, rescuing a hostage first, and then move the soldier to a remote post so that the
 * hero takes no part in the fight. Four units is the dividing distance: farther away it runs,
 * nearer it fires. Shots are read from the bullet pool, whose child count falls by one for each
 * bullet in flight.
 */
#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/player/Bullet.h"
#include "game/units/Hostage.h"
#include "game/units/Warrior.h"
#include "game/units/support/HostageScene.h"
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

// Far from the hero, so that he never shoots the zombies of these tests himself.
constexpr glm::vec3 kPost{40.0f, 0.0f, 40.0f};

class Soldiers : public HostageScene {
protected:
    void SetUp() override {
        withSpawner = false;
        Prefs::SetInt("Tutorial", 10);
    }
    // Loads, rescues hostage `index` and hires it; the soldier then stands at `kPost`.
    Warrior& Hired(int index = 0) {
        // The order matters: the scene must exist before a hostage can be rescued, and there must
        // be a rescued hostage before one can be hired. Preferences such as World have to be set
        // before this call.
        Load();
        Rescue(index, {3.0f, 0.0f, 3.0f});
        PutHero(heroStart);
        Warrior& soldier = HireSoldier();
        // Moved through the rigidbody, the same position the tests read back and the soldier runs
        // with.
        soldier.rb->SetPosition(kPost);
        return soldier;
    }
    // A zombie that takes many hits, standing still.
    Enemy& Tough(int index, glm::vec3 at) {
        Enemy& zombie = Zombie(index, at);
        zombie.health = 100000;
        return zombie;
    }
    // A bullet of `pool` that is flying.
    Bullet* InFlight(const GameObject& pool) {
        for (Bullet* bullet : engine.scenes().active().FindObjectsOfType<Bullet>()) {
            // The `parent` field keeps naming the pool while the object itself hangs under
            // nothing; a bullet at rest in the pool fails the second test.
            if (bullet->parent.get() == &pool && bullet->gameObject().parent() == nullptr) return bullet;
        }
        return nullptr;
    }
    static int InPool(const Warrior& soldier) { return soldier.bulletParent->childCount(); }
    static bool Bool(const Warrior& soldier, const char* name) { return soldier.anim->GetBool(name); }
};

struct WorldValues {
    int world;
    int damage;
    int health;
    float speed;
};

void PrintTo(const WorldValues& c, std::ostream* os) { *os << "world " << c.world; }

class SoldierValues : public Soldiers, public ::testing::WithParamInterface<WorldValues> {};

TEST_P(SoldierValues, AHiredSoldierIsArmedWithTheValuesOfItsWorld) {
    const WorldValues values = GetParam();
    // Stored before Hired loads the scene, so that the soldier is made in the right world.
    Prefs::SetInt("World", values.world);
    Warrior& soldier = Hired(2);
    GameObject& self = soldier.gameObject();
    EXPECT_EQ(soldier.damage, values.damage);
    EXPECT_EQ(soldier.health, values.health);
    EXPECT_EQ(soldier.fullHealth, values.health);
    EXPECT_FLOAT_EQ(soldier.speed, values.speed);
    EXPECT_TRUE(soldier.isAlive);
    ASSERT_EQ(game().soldiers.size(), 1u);
    EXPECT_EQ(game().soldiers[0].get(), &self);

    // The opposite of a waiting hostage, whose collider is off: a soldier is solid.
    EXPECT_TRUE(self.GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(soldier.rb->useGravity());
    EXPECT_TRUE(soldier.rb->freezeRotation());
    EXPECT_EQ(soldier.bulletParent.get(), self.GetChild(1));
    ASSERT_NE(soldier.bulletPosition, nullptr);
    EXPECT_EQ(soldier.bulletPosition->name(), "Muzzle");
    // The muzzle's parent is the gun model, which must be visible once the soldier is armed.
    EXPECT_TRUE(soldier.bulletPosition->parent()->activeSelf());
    ASSERT_NE(soldier.helmet, nullptr);
    EXPECT_EQ(soldier.helmet->name(), "SoldierHelmet");
    EXPECT_TRUE(soldier.helmet->activeSelf());
    // Hostage 2 uses bar 3, because bars are numbered one higher than the units.
    EXPECT_EQ(soldier.healthBar.get(), game().healthBarParent->GetChild(3));
    EXPECT_TRUE(Bool(soldier, "Warrior"));
    EXPECT_FALSE(Bool(soldier, "Idle"));
    // No zombie near: it stands in its firing stance.
    EXPECT_TRUE(Bool(soldier, "Work"));

    // Its bullets carry its damage.
    Tough(0, kPost + glm::vec3(3.0f, 0.0f, 0.0f));
    const int before = InPool(soldier);
    // Long enough for the first shot, which comes after half a second, yet short enough to find
    // the bullet still in flight for the check below.
    Run(0.6f);
    ASSERT_LT(InPool(soldier), before);
    const Bullet* bullet = InFlight(*soldier.bulletParent);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->damage(), values.damage);
}

// Health is 160 + 40 per world and speed 2.0 + 0.4 per world, while damage rises by 5 with every
// second world. World 3 thus has 280, 3.2 and 15.
INSTANTIATE_TEST_SUITE_P(Worlds, SoldierValues,
                         ::testing::Values(WorldValues{0, 10, 160, 2.0f}, WorldValues{1, 10, 200, 2.4f},
                                           WorldValues{2, 15, 240, 2.8f}, WorldValues{3, 15, 280, 3.2f},
                                           WorldValues{4, 20, 320, 3.6f}),
                         PrintedName());

TEST_F(Soldiers, ASoldierRunsAtAZombieAndFiresOnceNearerThanFour) {
    Warrior& soldier = Hired();
    // Half a unit beyond the firing distance, so the soldier first has to run.
    Enemy& zombie = Tough(0, kPost + glm::vec3(4.5f, 0.0f, 0.0f));
    const int before = InPool(soldier);
    Step();
    EXPECT_EQ(soldier.currentTarget.get(), &zombie.gameObject());
    // The firing stance it had without a target is dropped while it runs.
    EXPECT_FALSE(Bool(soldier, "Work"));
    EXPECT_GT(soldier.rb->position().x, kPost.x);
    // Running at 2 units per second it closes the half unit in a quarter second, and then fires
    // every half second.
    Run(0.3f);
    EXPECT_TRUE(Bool(soldier, "Work"));
    EXPECT_LT(glm::distance(soldier.rb->position(), zombie.gameObject().position()), 4.0f);
    const float stoppedAt = soldier.rb->position().x;
    // No shot yet: coming into range does not fire at once, the half second has to gather first.
    EXPECT_EQ(InPool(soldier), before);
    Run(0.5f);
    // Range is reached after about 0.25 s and the first shot falls about 0.5 s later, near 0.75 s.
    // Now about 0.8 s have passed, so exactly one bullet is out.
    EXPECT_EQ(InPool(soldier), before - 1);
    // Exact equality, as a soldier that fires stands still.
    EXPECT_EQ(soldier.rb->position().x, stoppedAt);
    // It turns to face the zombie (+x).
    EXPECT_NEAR(soldier.gameObject().forward().x, 1.0f, 0.05f);
    // The bullet hits.
    Run(0.5f);
    EXPECT_LT(zombie.health, 100000);
}

TEST_F(Soldiers, AtExactlyFourUnitsASoldierNeitherRunsNorFires) {
    Warrior& soldier = Hired();
    // Both comparisons are strict: running needs more than four units and firing needs less, so
    // exactly 4.0 does neither. The coordinates 40 and 44 are exact in a float, which makes the
    // boundary reliable.
    Tough(0, kPost + glm::vec3(4.0f, 0.0f, 0.0f));
    const int before = InPool(soldier);
    // A second would be enough for a shot if the soldier could fire from here.
    Run(1.0f);
    EXPECT_EQ(soldier.rb->position(), kPost);
    EXPECT_EQ(InPool(soldier), before);
    EXPECT_TRUE(Bool(soldier, "Work"));  // as it was
}

TEST_F(Soldiers, OfTwoZombiesAtTheSameDistanceTheEarlierListedIsTheTarget) {
    Warrior& soldier = Hired();
    // Placed at +6 and -6 along z, so that the two distances are exactly equal and only the list
    // order can decide.
    Enemy& first = Tough(0, kPost + glm::vec3(0.0f, 0.0f, 6.0f));
    Tough(1, kPost + glm::vec3(0.0f, 0.0f, -6.0f));
    // The outcome depends on this order, so it is confirmed before the target is read.
    ASSERT_EQ(game().zombies[0].get(), &first.gameObject());
    Step();
    EXPECT_EQ(soldier.currentTarget.get(), &first.gameObject());
}

TEST_F(Soldiers, ABlowFlashesTheBodyAndShowsTheHealthBar) {
    Warrior& soldier = Hired();
    soldier.ReceiveDamage(40);
    EXPECT_EQ(soldier.health, 120);
    EXPECT_EQ(BodyColour(soldier.gameObject()), kPalette[4]);
    EXPECT_TRUE(soldier.healthBar->activeSelf());
    // 120 of 160 health left gives a fill of 0.75.
    EXPECT_FLOAT_EQ(soldier.healthBar->GetChild(0)->GetComponent<Image>()->fillAmount(), 0.75f);
    // The flash is short: after 0.12 s the body is back in its normal colour.
    Run(0.12f);
    EXPECT_EQ(BodyColour(soldier.gameObject()), kPalette[2]);
}

TEST_F(Soldiers, AKilledSoldierLiesFourSecondsAndReturnsToTheHostagePool) {
    // Overrides SetUp before loading, since the last part of this test needs the spawner. Hired is
    // not used because it would load without a chance to quiet the spawner before the rescue.
    withSpawner = true;
    Load();
    QuietSpawner();
    // Hostage 1 is taken on purpose. Hostage 0 stays hidden and is the one the spawner should pick
    // at the end.
    Rescue(1, {3.0f, 0.0f, 3.0f});
    PutHero(heroStart);
    Warrior& soldier = HireSoldier();
    soldier.rb->SetPosition(kPost);
    Enemy& zombie = Tough(0, kPost + glm::vec3(3.0f, 0.0f, 0.0f));
    const int full = InPool(soldier);
    // Killed while a bullet is in flight.
    for (int i = 0; i < 100 && InPool(soldier) == full; ++i) Step();
    // Makes sure that a bullet really is out when the soldier dies, or the checks on it would
    // prove nothing.
    ASSERT_LT(InPool(soldier), full);
    soldier.ReceiveDamage(soldier.health);

    // Kept because the Warrior component is removed later; from then on only the body may be used,
    // not `soldier`.
    GameObject& self = soldier.gameObject();
    EXPECT_FALSE(soldier.isAlive);
    EXPECT_TRUE(game().soldiers.empty());
    EXPECT_EQ(GamePlay::soldierText->text, "0/3");
    EXPECT_FALSE(soldier.healthBar->activeSelf());
    EXPECT_EQ(BodyColour(self), kPalette[0]);
    EXPECT_TRUE(Bool(soldier, "Die"));
    const glm::vec3 fallen = soldier.rb->position();
    Run(0.5f);
    EXPECT_LT(zombie.health, 100000);  // the bullet in flight still hit
    EXPECT_EQ(soldier.rb->position(), fallen);
    // A full pool half a second after the death shows two things at once: the bullet came back,
    // and no new one has left.
    EXPECT_EQ(InPool(soldier), full);  // and came back; no more were fired

    // 0.5 + 3.45 = 3.95 s after the death it still lies there; 0.1 s later, at 4.05 s, it is gone.
    Run(3.45f);
    ASSERT_TRUE(self.activeSelf());
    Run(0.1f);
    EXPECT_FALSE(self.activeSelf());
    // What the hire added has to be gone again, or a later hire of the same body would find
    // leftovers.
    EXPECT_EQ(self.GetComponent<Warrior>(), nullptr);
    EXPECT_EQ(self.GetComponent<Rigidbody>(), nullptr);
    ASSERT_NE(HostageOf(1), nullptr);
    EXPECT_FALSE(HostageOf(1)->isRescued);
    EXPECT_FALSE(self.GetComponent<CapsuleCollider>()->enabled());
    GameObject* rightHand = self.Find("Model/Armature/Hips/Spine/Spine1/Spine2/RightShoulder/RightArm/RightHand");
    // Gun and helmet belong to the body's model, so they are hidden rather than removed.
    EXPECT_FALSE(rightHand->Find("Gun")->activeSelf());
    EXPECT_FALSE(self.Find("Model/Armature/Hips/Spine/Spine1/Spine2/Neck/Head/HeadTop/SoldierHelmet")->activeSelf());
    const Animator& animator = *self.GetChild(0)->GetComponent<Animator>();
    // The body will be used again, so no flag from its life as a soldier may remain set.
    for (const char* name : {"Warrior", "Walk", "Work", "Die", "Idle"}) EXPECT_FALSE(animator.GetBool(name)) << name;

    // Five seconds later the spawner places the first hidden hostage, which is not this one.
    Run(4.9f);
    // About 4.95 s after the body was hidden nothing has appeared; the next 0.2 s carry the time
    // past five seconds.
    EXPECT_EQ(ActiveHostages(), 0);
    Run(0.2f);
    EXPECT_EQ(ActiveHostages(), 1);
    EXPECT_TRUE(hostage(0).activeSelf());
    EXPECT_FALSE(self.activeSelf());
}

}  // namespace
