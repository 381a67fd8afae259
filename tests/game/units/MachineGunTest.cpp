/*
 * Checks that a tower's machine gun tracks a zombie, fires when it is near, aims head and barrel
 * correctly and takes its damage from the world. Raised loads the scene and shows the tower, then
 * zombies are placed at measured distances and the scene is stepped. Shots are seen through the
 * bullet pool: a fired bullet leaves bulletParent, so a falling child count means a shot. The last
 * test looks at the towers of the game's own map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/player/Bullet.h"
#include "game/player/UpgradeWeapons.h"
#include "game/shared/Steering.h"
#include "game/units/MachineGun.h"
#include "game/units/support/HostageScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

// Index of the hero's blast weapon in UpgradeWeapons.
constexpr int kBazooka = 4;

class MachineGuns : public HostageScene {
protected:
    // No hostages are needed here, so the spawner is left out.
    void SetUp() override { withSpawner = false; }
    // Loads and shows the tower, as its paid pad does.
    MachineGun& Raised() {
        // Prefs that the gun depends on, such as the world, must be stored before this call.
        Load();
        gun().parent()->SetActive(true);
        // The gun gets one update after its tower is shown, before tests read its state.
        Step();
        return *gun().GetComponent<MachineGun>();
    }
    // A still zombie `distance` units from the gun, on the ground, in ground direction `direction`.
    Enemy& ZombieAt(int index, float distance, glm::vec2 direction) {
        const glm::vec3 at = gun().position();
        // The gun stands above the ground, so the ground distance is the short side of a right
        // triangle: 5 units from a gun 3 high would be 4 along the ground. `distance` may not be
        // less than the gun's height, or the root has no real value.
        const float ground = std::sqrt(distance * distance - at.y * at.y);
        // Any length of direction will do except zero, which cannot be normalised. Its y stands
        // for the world's z.
        const glm::vec2 d = glm::normalize(direction) * ground;
        Enemy& zombie = Zombie(index, {at.x + d.x, 0.0f, at.z + d.y});
        // Enough health to outlast every test, so the target does not change through a kill.
        zombie.health = 100000;
        return zombie;
    }
    int InPool(const MachineGun& machineGun) const { return machineGun.bulletParent->childCount(); }
    // Ground direction the head's barrel looks in.
    glm::vec2 Aim() const {
        // The barrel looks along the head's own -y. The height is dropped, so the result is the
        // heading alone, of length 1.
        const glm::vec3 ahead = gun().GetChild(1)->TransformDirection({0.0f, -1.0f, 0.0f});
        return glm::normalize(glm::vec2(ahead.x, ahead.z));
    }
};

TEST_F(MachineGuns, AFarZombieIsTrackedButNotShotAt) {
    MachineGun& machineGun = Raised();
    const glm::quat barrels = machineGun.rotateObject->localRotation();
    const int before = InPool(machineGun);
    Enemy& zombie = ZombieAt(0, 50.0f, {1.0f, 1.0f});
    Run(2.0f);
    EXPECT_EQ(machineGun.currentTarget.get(), &zombie.gameObject());
    // Both vectors have length 1, so a dot product near 1 means that they point the same way.
    EXPECT_NEAR(glm::dot(Aim(), glm::normalize(glm::vec2(1.0f, 1.0f))), 1.0f, 1e-3f);
    EXPECT_EQ(InPool(machineGun), before);
    EXPECT_EQ(machineGun.rotateObject->localRotation(), barrels);
    // The firing timer may not gather while the target is out of range, or the gun would shoot the
    // moment a zombie came near.
    EXPECT_EQ(machineGun.attackInterval, 0.0f);
}

TEST_F(MachineGuns, ANearZombieIsShotAtEveryTenthOfASecondWithSingleHits) {
    MachineGun& machineGun = Raised();
    UpgradeWeapons::weaponIndex = kBazooka;  // the hero's blast weapon does not make the gun's bullets explode
    const glm::quat barrels = machineGun.rotateObject->localRotation();
    Enemy& target = ZombieAt(0, 6.9f, {-1.0f, 0.0f});
    // A second zombie within blast reach of the first, but farther from the gun.
    const glm::vec3 beside = target.gameObject().position() + glm::vec3(-1.5f, 0.0f, 0.0f);
    Enemy& bystander = Zombie(1, beside);
    bystander.health = 100000;

    // Counted before the first hit: each hit knocks the zombie back a little.
    int shots = 0;
    int pooled = InPool(machineGun);
    for (int i = 0; i < 25; ++i) {
        Step();
        const int now = InPool(machineGun);
        // Only drops are counted. A bullet returning to the pool raises the number and must not
        // cancel an earlier shot.
        if (now < pooled) shots += pooled - now;
        pooled = now;
    }
    // Half a second of fire: one shot each time more than 0.1 s has gathered.
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 5);
    Run(1.0f);
    EXPECT_NE(machineGun.rotateObject->localRotation(), barrels);
    EXPECT_NEAR(glm::dot(Aim(), glm::vec2(-1.0f, 0.0f)), 1.0f, 0.01f);
    EXPECT_LT(target.health, 100000);
    // The loss must be a whole number of plain hits. Zero would pass too, which is why the line
    // above first asks for a loss.
    EXPECT_EQ((100000 - target.health) % machineGun.damage, 0);
    EXPECT_EQ(bystander.health, 100000);
}

TEST_F(MachineGuns, TheHeadAndBarrelSettleOnTheAimOfTheZombiesHeadingAndDrop) {
    struct Place {
        const char* what;
        glm::vec2 direction;
    };
    // The cases behind the gun bring the heading to or near a half turn, where an angle can jump
    // between 180 and -180 degrees.
    const Place places[] = {
        {"ahead along z", {0.0f, 1.0f}}, {"behind", {0.0f, -1.0f}},         {"to the left", {-1.0f, 0.0f}},
        {"right behind", {1.0f, -1.0f}}, {"nearly behind", {1e-3f, -1.0f}}, {"left ahead", {-1.0f, 2.0f}},
    };
    MachineGun& machineGun = Raised();
    GameObject* head = gun().GetChild(1);
    GameObject* barrel = head->GetChild(0);
    for (const Place& place : places) {
        Enemy& zombie = ZombieAt(0, 20.0f, place.direction);
        // Time for the turn to come to rest, as the checks below compare with the final aim.
        Run(3.0f);
        ASSERT_EQ(machineGun.currentTarget.get(), &zombie.gameObject()) << place.what;
        // The aim as angles: the heading turned about the lying head's z, and the drop from the
        // pitch pivot as a turn about the barrel's x.
        const glm::vec3 d = zombie.gameObject().position() - machineGun.lookPosition->position();
        // The pitch pivot is 1 unit below lookPosition, so seen from there the zombie is 1 unit
        // higher.
        const glm::vec3 e = d + glm::vec3(0.0f, 1.0f, 0.0f);
        // A target below gives a positive pitch: a drop of 2 over a ground distance of 2 makes
        // atan2(-2, 2) = -45 degrees, hence 45.
        const float pitch = -glm::degrees(std::atan2(e.y, std::sqrt(e.x * e.x + e.z * e.z)));
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(head->rotation(), EulerToQuat({-90.0f, 0.0f, YawOf(d)}))), 1.0f, 1e-5f)
            << place.what;
        EXPECT_NEAR(std::abs(glm::dot(barrel->localRotation(), EulerToQuat({pitch, 0.0f, 0.0f}))), 1.0f, 1e-5f)
            << place.what;
        EXPECT_NEAR(glm::dot(Aim(), glm::normalize(place.direction)), 1.0f, 1e-3f) << place.what;
        // Hidden before the next place, so the gun has to find its target anew each time.
        zombie.gameObject().SetActive(false);
    }
}

struct GunDamage {
    int world;
    int damage;
};

void PrintTo(const GunDamage& c, std::ostream* os) { *os << "world " << c.world; }

class MachineGunDamage : public MachineGuns, public ::testing::WithParamInterface<GunDamage> {};

TEST_P(MachineGunDamage, TheBulletsCarryTheDamageOfTheWorld) {
    Prefs::SetInt("World", GetParam().world);
    MachineGun& machineGun = Raised();
    EXPECT_EQ(machineGun.damage, GetParam().damage);
    // 160 health in world 0 and 40 more for each later one: world 2 gives 240.
    EXPECT_EQ(machineGun.health, 160 + 40 * GetParam().world);
    ZombieAt(0, 5.0f, {0.0f, 1.0f});
    const int before = InPool(machineGun);
    // Stops at the first shot, while that bullet is still in flight, and gives up after 20 steps,
    // or 0.4 s.
    for (int i = 0; i < 20 && InPool(machineGun) == before; ++i) Step();
    ASSERT_LT(InPool(machineGun), before);
    for (Bullet* bullet : engine.scenes().active().FindObjectsOfType<Bullet>()) {
        // A bullet in flight has no parent object but remembers its pool in `parent`. Both
        // conditions together leave out the bullets waiting in the pool and those of other
        // weapons.
        if (bullet->parent.get() == machineGun.bulletParent.get() && !bullet->gameObject().parent()) {
            EXPECT_EQ(bullet->damage(), GetParam().damage);
        }
    }
}

// The damage rises by 5 every second world, starting from 20.
INSTANTIATE_TEST_SUITE_P(Worlds, MachineGunDamage,
                         ::testing::Values(GunDamage{0, 20}, GunDamage{1, 20}, GunDamage{2, 25}, GunDamage{3, 25},
                                           GunDamage{4, 30}),
                         PrintedName());

TEST(MachineGunsInTheGame, EveryTowerCarriesAnArmedMachineGun) {
    Engine engine;
    const auto map = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
    ASSERT_EQ(GameScene::Register(engine.scenes(), map), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    // The argument includes inactive objects, since towers stay hidden until they are paid for.
    const std::vector<MachineGun*> guns = engine.scenes().active().FindObjectsOfType<MachineGun>(true);
    ASSERT_FALSE(guns.empty());
    for (const MachineGun* machineGun : guns) {
        const GameObject& tower = *machineGun->gameObject().parent();
        // A reverse search limited to position 0 finds the text just at the start, so this tests
        // for a prefix.
        EXPECT_EQ(tower.name().rfind("Turret", 0), 0u) << tower.name();
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(machineGun->bulletParent, nullptr);
        EXPECT_GT(machineGun->bulletParent->childCount(), 0);
        EXPECT_EQ(machineGun->bulletParent->parent()->name()[0], 'M');
        EXPECT_NE(machineGun->bulletPosition, nullptr);
        EXPECT_NE(machineGun->rotateObject, nullptr);
        EXPECT_NE(machineGun->lookPosition, nullptr);
    }
}

}  // namespace
