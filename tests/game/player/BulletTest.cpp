// Pooled bullets: their flight, their return to the pool, single hits and bazooka blasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BulletPrefab.h"
#include "content/ZombiePrefab.h"
#include "game/enemies/Enemy.h"
#include "game/player/Bullet.h"
#include "game/player/UpgradeWeapons.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace {

constexpr int kPool = 4;
constexpr int kZombies = 4;
constexpr glm::vec3 kMuzzle{0.0f, 1.0f, 0.0f};

// A registry, the two shared hit effects, a bullet pool under an owner object with a name chosen
// per test, and a few pooled zombies. No hero, so the zombies stand where they are put.
class BulletFixture : public testing::Test {
protected:
    void Load(std::string ownerName = "Player") {
        engine.scenes().Register("Bullets", [this, ownerName](Scene& scene) {
            GameObject* registry = scene.CreateObject("GamePlay");
            registry->AddComponent<GamePlay>();
            for (const char* name : {"Explosion", "BulletHit"}) {
                auto* effect = scene.CreateObject(name)->AddComponent<ParticleSystem>(name);
                effect->playOnAwake = false;
                effect->loop = false;
                effect->duration = 0.2f;
            }
            GameObject* owner = scene.CreateObject(ownerName);
            holder = scene.CreateObject("Bullets", owner);
            BulletPrefab::Fill(scene, holder, kPool);
            GameObject* zombieParent = scene.CreateObject("Zombies");
            for (int i = 0; i < kZombies; ++i)
                ZombiePrefab::Build(scene, zombieParent, i, {100.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
        });
        ASSERT_TRUE(engine.scenes().LoadNow("Bullets"));
        Scene& scene = engine.scenes().active();
        GamePlay::explosionParticle = scene.FindByName("Explosion");
        GamePlay::bulletParticle = scene.FindByName("BulletHit");
        Frame();  // bullets and zombies hide themselves into their pools
        GameObject* zombieParent = scene.FindByName("Zombies");
        for (int i = 0; i < kZombies; ++i) zombies.push_back(zombieParent->GetChild(i)->GetComponent<Enemy>());
    }

    void Frame() { engine.Frame(0.02); }
    void Steps(int count) { StepFrames(engine, count, 0.02); }

    /// Brings pooled zombie `index` into play at `position` with `health`.
    Enemy& Spawn(int index, glm::vec3 position, int health) {
        Enemy& zombie = *zombies[static_cast<size_t>(index)];
        zombie.gameObject().SetActive(true);
        zombie.Reincarnate();
        zombie.rb->SetPosition(position);
        zombie.health = health;
        return zombie;
    }

    /// Fires the holder's next bullet from `kMuzzle` toward +z with `damage`, as a shooter does.
    Bullet& Fire(int damage) {
        GameObject* bullet = holder->GetChild(0);
        bullet->SetActive(true);
        bullet->SetPosition(kMuzzle);
        bullet->SetParent(nullptr, true);
        auto* shot = bullet->GetComponent<Bullet>();
        shot->SetDamage(damage);
        return *shot;
    }

    bool InPool(const Bullet& bullet) const {
        const GameObject& object = bullet.gameObject();
        return object.parent() == holder && !object.activeSelf() && bullet.lifeTime == 0.0f &&
               object.localPosition() == glm::vec3(0.0f);
    }

    Engine engine;
    GameObject* holder = nullptr;
    std::vector<Enemy*> zombies;
};

TEST_F(BulletFixture, ABulletThatTouchesNoZombieFliesTwoSecondsAndGoesBackToItsPool) {
    Load();
    // A body in the flight path that is not a zombie: the bullet passes it.
    GameObject* bystander = engine.scenes().active().CreateObject("Bystander");
    bystander->AddComponent<Rigidbody>();
    bystander->AddComponent<CapsuleCollider>();
    bystander->GetComponent<Rigidbody>()->SetPosition({0.0f, 0.0f, 5.0f});

    Bullet& bullet = Fire(10);
    Steps(99);
    EXPECT_EQ(bullet.gameObject().parent(), nullptr);
    EXPECT_NEAR(bullet.gameObject().position().z, kMuzzle.z + 17.0f * 99 * 0.02f, 1e-2f);
    Steps(3);
    EXPECT_TRUE(InPool(bullet));
    EXPECT_EQ(holder->GetChild(kPool - 1), &bullet.gameObject());  // the back of the ring
}

TEST_F(BulletFixture, ASurvivorIsKnockedBackInAShortHopAndTheBulletReturns) {
    Load();
    Enemy& zombie = Spawn(0, {0.0f, 0.0f, 3.0f}, 100);
    Bullet& bullet = Fire(30);
    const size_t tweensBefore = engine.tweens().activeCount();
    for (int i = 0; i < 30 && !InPool(bullet); ++i) Frame();
    ASSERT_TRUE(InPool(bullet));
    EXPECT_EQ(zombie.health, 70);
    EXPECT_TRUE(GamePlay::bulletParticle->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(engine.tweens().activeCount(), tweensBefore + 1);
    const glm::vec3 hitAt{0.0f, 0.0f, 3.0f};  // where it stood
    Frame();
    EXPECT_GT(zombie.gameObject().position().y, 0.0f);  // in the air
    Steps(15);
    // 0.3 units on from where it stood, straight away from the bullet (which came from -z).
    EXPECT_NEAR(zombie.gameObject().position().x, hitAt.x, 1e-3f);
    EXPECT_NEAR(zombie.gameObject().position().z, hitAt.z + 0.3f, 1e-3f);
    EXPECT_NEAR(zombie.gameObject().position().y, 0.0f, 1e-3f);
}

TEST_F(BulletFixture, AZombieKilledByASingleHitIsNotThrownByTheBullet) {
    Load();
    Enemy& zombie = Spawn(0, {0.0f, 0.0f, 3.0f}, 20);
    Bullet& bullet = Fire(30);
    const size_t tweensBefore = engine.tweens().activeCount();
    for (int i = 0; i < 30 && !InPool(bullet); ++i) Frame();
    ASSERT_TRUE(zombie.dead);
    // Only the zombie's own death jump runs.
    EXPECT_EQ(engine.tweens().activeCount(), tweensBefore + 1);
}

TEST_F(BulletFixture, ABazookaBlastHitsEveryZombieWithinFiveUnitsOnceEvenWhenSeveralDie) {
    Load();
    Enemy& touched = Spawn(0, {0.0f, 0.0f, 3.0f}, 10);
    Enemy& beside = Spawn(1, {2.0f, 0.0f, 3.5f}, 10);
    Enemy& behind = Spawn(2, {0.0f, 0.0f, 6.5f}, 100);
    Enemy& far = Spawn(3, {0.0f, 0.0f, 10.0f}, 100);
    UpgradeWeapons::weaponIndex = 4;
    Bullet& bullet = Fire(30);
    for (int i = 0; i < 30 && !InPool(bullet); ++i) Frame();
    ASSERT_TRUE(InPool(bullet));
    EXPECT_TRUE(touched.dead);
    EXPECT_TRUE(beside.dead);
    EXPECT_EQ(behind.health, 70);  // once, although two zombies before it died in the blast
    EXPECT_EQ(far.health, 100);
    EXPECT_TRUE(GamePlay::explosionParticle->GetComponent<ParticleSystem>()->isPlaying());
    Steps(16);
    EXPECT_NEAR(behind.gameObject().position().z, 6.5f + 1.5f, 1e-3f);  // thrown from where it stood
}

struct HitKindCase {
    const char* owner;  // the object above the pool holder
    int weapon;
    bool area;
};

void PrintTo(const HitKindCase& c, std::ostream* os) { *os << "owner " << c.owner << ", weapon " << c.weapon; }

class BulletHitKind : public BulletFixture, public testing::WithParamInterface<HitKindCase> {};

// Only the bazooka explodes, and never for pools kept under an object whose name begins with "M".
TEST_P(BulletHitKind, ExplodesOnlyWhenTheRulesSaySo) {
    Load(GetParam().owner);
    UpgradeWeapons::weaponIndex = GetParam().weapon;
    Enemy& touched = Spawn(0, {0.0f, 0.0f, 3.0f}, 100);
    Enemy& nearby = Spawn(1, {2.5f, 0.0f, 3.0f}, 100);
    Bullet& bullet = Fire(30);
    for (int i = 0; i < 30 && !InPool(bullet); ++i) Frame();
    ASSERT_TRUE(InPool(bullet));
    EXPECT_EQ(touched.health, 70);
    EXPECT_EQ(nearby.health, GetParam().area ? 70 : 100);
}

INSTANTIATE_TEST_SUITE_P(Owners, BulletHitKind,
                         testing::Values(HitKindCase{"Player", 0, false}, HitKindCase{"Player", 4, true},
                                         HitKindCase{"Player", 5, false}, HitKindCase{"MachineGun", 4, false},
                                         HitKindCase{"Hostage3", 4, true}, HitKindCase{"machineGun", 4, true}),
                         [](const testing::TestParamInfo<HitKindCase>& test) {
                             return std::string(test.param.owner) + "Weapon" + std::to_string(test.param.weapon);
                         });

}  // namespace
