// A pooled zombie brought back into play: where it comes out and what it comes back with.

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/support/ZombieScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

class EnemySpawn : public ZombieScene {};

// The three places lie 10, 30 and 30 units from the hero at the origin, so every zombie of the
// pool has to come out at index 1, (0, 0, 30). Spawn is not used here, because it would move the
// zombie away from the place it chose.
TEST_F(EnemySpawn, ComesOutBesideThePlaceFarthestFromTheHero) {
    ZombieScene::Layout layout;
    layout.heroAt = glm::vec3(0.0f);
    // The second and third places are equally far; the earlier one wins.
    layout.places = {{10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}, {-30.0f, 0.0f, 0.0f}};
    Load(layout);
    const glm::vec3 farthest = layout.places[1];
    for (int i = 0; i < layout.zombies; ++i) {
        Enemy& enemy = zombie(i);
        enemy.gameObject().SetActive(true);
        enemy.Reincarnate();
        // The checks on the offset describe a quarter ring: towards +x and +z from the place,
        // level with it, and one to three units out, with a little slack for rounding.
        const glm::vec3 offset = enemy.gameObject().position() - farthest;
        EXPECT_GE(offset.x, 0.0f);
        EXPECT_GE(offset.z, 0.0f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        EXPECT_GE(glm::length(offset), 1.0f - 1e-4f);
        EXPECT_LE(glm::length(offset), 3.0f + 1e-4f);
        EXPECT_TRUE(InPlay(enemy));
        EXPECT_FALSE(InPool(enemy));
    }
}

TEST_F(EnemySpawn, TakesTheValuesOfTheWorldStoredAtTheSpawn) {
    struct Case {
        int world;
        int health;
        int damage;
        float speed;
    };
    // The expected values grow in a straight line with the world: health 50 + 30 per world, damage
    // 15 + 5, speed 2.0 + 0.06. World 5 therefore gives 200, 40 and 2.3.
    const Case cases[] = {{0, 50, 15, 2.0f}, {1, 80, 20, 2.06f}, {5, 200, 40, 2.3f}};
    Load();
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("world " + std::to_string(c.world));
        // Load has stored world 0, so a zombie that kept the values read at load would fail the
        // later cases.
        Prefs::SetInt("World", c.world);
        Enemy& enemy = Spawn(next++, glm::vec3(0.0f));
        EXPECT_EQ(enemy.health, c.health);
        EXPECT_EQ(enemy.damage, c.damage);
        EXPECT_FLOAT_EQ(enemy.speed, c.speed);
    }
}

TEST_F(EnemySpawn, AZombieSpawnedAgainBeforeItsBodyWasClearedStaysInPlay) {
    Load();
    const glm::vec3 place = ZombieScene::Layout{}.places[0];
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    enemy.ReceiveDamage(1000, &Prop("Shooter", {-3.0f, 0.0f, 0.0f}));
    Run(0.2);  // thrown back, not yet hidden

    enemy.gameObject().SetActive(true);
    enemy.Reincarnate();
    Run(0.6);
    // Three units is the widest spawn offset, and the other 1.5 leave room for walking: 0.6 s at
    // speed 2.0 is 1.2 units. The zombie fell near the origin, about 28 units from this place.
    EXPECT_LT(glm::distance(enemy.gameObject().position(), place), 3.0f + 1.5f)
        << "the rest of the death throw does not pull it back to where it fell";
    Run(2.0);
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    EXPECT_TRUE(enemy.anim->enabled());
    EXPECT_FALSE(enemy.dead);
    EXPECT_TRUE(InPlay(enemy));
    EXPECT_FALSE(InPool(enemy));
    EXPECT_FALSE(enemy.rb->isKinematic());
    EXPECT_TRUE(enemy.sphereCollider->enabled());
    EXPECT_EQ(BodyColor(enemy), enemy.currentColor);
}

}  // namespace
