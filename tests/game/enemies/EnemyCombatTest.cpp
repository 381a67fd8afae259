// A zombie's blows, and what happens to it when it is hit and killed.

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/support/ZombieScene.h"
#include "game/player/PlayerController.h"
#include "game/units/Building.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "support/Printers.h"

namespace {

class EnemyCombat : public ZombieScene {};

// Pose and blow have different limits. At 2.4 the zombie poses and hits, at exactly 2.5 it still
// runs but a blow lands, at 2.6 neither happens.
TEST_F(EnemyCombat, ReachOfABlowAndOfTheAttackPose) {
    struct Case {
        float distance;
        bool attackPose;
        bool hits;
    };
    const Case cases[] = {{2.4f, true, true}, {2.5f, false, true}, {2.6f, false, false}};
    Load();
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("wall at " + std::to_string(c.distance));
        // Each case far from the others.
        const glm::vec3 at(20.0f * static_cast<float>(next), 0.0f, 0.0f);
        Enemy& enemy = Spawn(next++, at);
        enemy.speed = 0.0f;  // stands where it is put, so the distance stays exact
        Building& wall = Structure(at + glm::vec3(c.distance, 0.0f, 0.0f), 100);
        // One step lets the zombie choose its target and set the pose. The target is asserted
        // first, as the other checks mean nothing if it aims at another case's wall.
        Step();
        ASSERT_EQ(enemy.aim.get(), &wall.gameObject());
        EXPECT_EQ(enemy.anim->GetBool("Attack"), c.attackPose);
        EXPECT_EQ(enemy.anim->GetBool("Run"), !c.attackPose);

        // Called directly and not through the animation, which is how a blow can be tried at 2.5
        // and 2.6, where the attack pose is not taken.
        enemy.Hit();
        EXPECT_EQ(wall.health, c.hits ? 100 - enemy.damage : 100);
    }
}

// Nothing here calls Hit, so any damage comes from the running animation. The wall has 1000 health
// to take repeated blows, and a remainder of 0 means that no partial blow was dealt.
TEST_F(EnemyCombat, TheAttackAnimationDealsTheBlows) {
    Load();
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    Building& wall = Structure({1.5f, 0.0f, 0.0f}, 1000);
    Run(3.0);
    const int dealt = 1000 - wall.health;
    EXPECT_GT(dealt, 0);
    EXPECT_EQ(dealt % enemy.damage, 0) << "whole blows of " << enemy.damage;
}

TEST_F(EnemyCombat, HitFlashEndsInTheBodyColourOrStaysDeadColoured) {
    // A marker outside the palette's indices, standing for the colour the zombie itself carries.
    constexpr int kOwnColour = -1;
    struct Case {
        const char* name;
        int damage;
        int colourAtOnce;  // palette entry, or the zombie's own colour
        int colourAfter;
    };
    const Case cases[] = {{"wounded", 10, 4, kOwnColour}, {"killed", 1000, 0, 0}};
    Load();
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Spawn(next, glm::vec3(20.0f * static_cast<float>(next), 0.0f, 0.0f));
        ++next;
        // Reads currentColor at the moment of each check, not once at the start.
        const auto expected = [&](int entry) { return entry == kOwnColour ? enemy.currentColor : PaletteColor(entry); };
        enemy.ReceiveDamage(c.damage, nullptr);
        EXPECT_EQ(BodyColor(enemy), expected(c.colourAtOnce));
        // Long enough for the flash to end: the wounded zombie goes from entry 4 back to its own
        // colour, the killed one keeps entry 0.
        Run(0.2);
        EXPECT_EQ(BodyColor(enemy), expected(c.colourAfter));
    }
}

TEST_F(EnemyCombat, AKillDropsTheHerosIncomeInCoinsWhereTheZombieFell) {
    Load();
    // Static, so it is shared between zombies and tests; the tests that count coins set it
    // themselves.
    PlayerController::income = 3;
    Enemy& enemy = Spawn(0, {4.0f, 0.0f, 1.0f});
    // Damage equal to the remaining health must already kill, as nothing is left over. The coins
    // are counted twice below, as objects in the scene and in the game's own counter, and the two
    // must agree.
    enemy.ReceiveDamage(enemy.health, &hero().gameObject());
    EXPECT_TRUE(enemy.dead);
    EXPECT_EQ(CoinsOnTheGround(), 3);
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 3);
    for (GameObject* coin : engine.scenes().active().FindObjectsWithTag("Money")) {
        EXPECT_LT(glm::distance(coin->position(), glm::vec3(4.0f, 0.0f, 1.0f)), 0.5f);
    }
}

// A hit knocks a surviving zombie up into a hop; the blow that kills it mid-hop must not leave its
// body and coins hanging in the air, out of the hero's reach.
TEST_F(EnemyCombat, AKillInTheMiddleOfAKnockBackDropsTheCoinsOnTheGround) {
    Load();
    PlayerController::income = 2;
    Enemy& enemy = Spawn(0, {4.0f, 0.0f, 1.0f});
    enemy.speed = 0.0f;
    // Starts the hop by hand, one jump 1 unit high lasting 0.3 s, so the moment of the killing
    // blow is known: after 0.15 s the zombie is halfway, at the top.
    Tween::RigidbodyJump(*enemy.rb, enemy.gameObject().position() + glm::vec3(0.3f, 0.0f, 0.0f), 1.0f, 1, 0.3f);
    Run(0.15);  // the top of the hop
    // Makes sure the zombie really is in the air; on the ground the test would prove nothing.
    ASSERT_GT(enemy.gameObject().position().y, 0.5f);

    enemy.ReceiveDamage(enemy.health, &hero().gameObject());
    Run(1.0);
    EXPECT_LT(enemy.gameObject().position().y, 0.5f);
    ASSERT_EQ(CoinsOnTheGround(), 2);
    for (GameObject* coin : engine.scenes().active().FindObjectsWithTag("Money")) {
        EXPECT_NEAR(coin->position().y, 0.2f, 0.05f);
    }
}

// The zombie is dead and back in the pool at once, with no damage dealt and so no income. Three
// seconds are past the two after which a kill by damage hides the body, so it would be gone by now
// if that applied here.
TEST_F(EnemyCombat, AWorldChangeKillsWithoutCoinsAndLeavesTheBodyLying) {
    Load();
    PlayerController::income = 3;
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    gamePlay().SetWorld(1);
    EXPECT_TRUE(enemy.dead);
    EXPECT_TRUE(InPool(enemy));
    EXPECT_FALSE(InPlay(enemy));
    Run(3.0);
    EXPECT_EQ(CoinsOnTheGround(), 0);
    EXPECT_TRUE(enemy.gameObject().activeSelf()) << "only a kill by damage hides the body";
}

TEST_F(EnemyCombat, TheBodyIsThrownAwayFromTheBlow) {
    struct Case {
        const char* name;
        glm::vec3 blowFrom;
        glm::vec3 thrownTowards;
    };
    const Case cases[] = {{"from the west", {-3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                          {"from the north", {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -1.0f}}};
    ZombieScene::Layout layout;
    // Two directions with three throws each need six zombies, taken as indices 0 to 5.
    layout.zombies = 6;
    Load(layout);
    int next = 0;
    for (const Case& c : cases) {
        // A few zombies each, for a few random throw lengths.
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(c.name);
            const glm::vec3 fellAt(20.0f * static_cast<float>(next), 0.0f, 0.0f);
            Enemy& enemy = Spawn(next++, fellAt);
            GameObject& shooter = Prop("Shooter", fellAt + c.blowFrom);
            enemy.ReceiveDamage(1000, &shooter);
            Run(1.0);
            const glm::vec3 moved = enemy.gameObject().position() - fellAt;
            // The direction is a unit vector without height, so the dot product is the length of
            // the throw. A body moved by (3.2, 0.1, 0) from a western blow gives 3.2, within the
            // range of 2 to 5.
            const float along = glm::dot(moved, c.thrownTowards);
            EXPECT_GE(along, 2.0f - 1e-3f);
            EXPECT_LE(along, 5.0f + 1e-3f);
            // What remains after removing the throw itself is sideways drift, which must be 0.
            // Height is left out because the body comes to rest at 0.1, checked on its own below.
            EXPECT_NEAR(glm::length(glm::vec3(moved.x, 0.0f, moved.z) - along * c.thrownTowards), 0.0f, 1e-3f);
            EXPECT_NEAR(moved.y, 0.1f, 1e-3f);
        }
    }
}

TEST_F(EnemyCombat, AZombieAlreadyDownTakesNoMoreHits) {
    Load();
    PlayerController::income = 2;
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    // Two bullets in the same physics step.
    enemy.ReceiveDamage(1000, nullptr);
    // The second blow finds the zombie dead and must do nothing: a repeated death would enter it
    // in the pool twice and drop 4 coins instead of 2.
    enemy.ReceiveDamage(1000, nullptr);
    EXPECT_EQ(TimesInPool(enemy), 1);
    EXPECT_EQ(CoinsOnTheGround(), 2);
}

TEST_F(EnemyCombat, DyingStopsWalkingAndHidesTheBodyAfterTwoSeconds) {
    Load();
    Enemy& enemy = Spawn(0, glm::vec3(0.0f));
    // Gives the zombie something to walk to, so that staying in place says something.
    Structure({6.0f, 0.0f, 0.0f}, 100);
    // With no attacker there is no direction to throw the body in, so it falls where it stood.
    enemy.ReceiveDamage(1000, nullptr);
    EXPECT_TRUE(enemy.rb->isKinematic());
    EXPECT_FALSE(enemy.sphereCollider->enabled());
    EXPECT_TRUE(enemy.anim->GetBool("Die1"));
    EXPECT_FALSE(enemy.anim->GetBool("ReturnRun"));
    // 1.9 s and then 2.1 s in total enclose the two-second mark from both sides.
    Run(1.9);
    const glm::vec3 lying = enemy.gameObject().position();
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    EXPECT_LT(glm::length(lying - glm::vec3(0.0f, 0.1f, 0.0f)), 1e-3f) << "fell in place and did not walk on";
    Run(0.2);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_FALSE(enemy.anim->enabled());
}

}  // namespace
