// The hero's health: blows, the hit flash, the shield offer, death, revival and healing.
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "content/HostagePrefab.h"
#include "game/player/UpgradeWeapons.h"
#include "game/units/Hostage.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Image.h"
#include "support/Printers.h"

namespace {

using hero_test::HeroFixture;
using hero_test::kBase;
using hero_test::kDeadColour;
using hero_test::kFlashColour;
using hero_test::kHeroColour;

// Drives the hero's health directly through `ReceiveDamage` and `Heal` and reads the effects on
// his colour, bar, animator and body, on haptics and on the shield offers. Effects with a delay,
// such as the end of a flash or the revival, are reached by running frames between the checks. The
// offer and pulse counters keep running, so the tests compare them before and after a blow. The
// death test depends on its order: followers are made during loading, and some checks must come
// before the next frame.
class PlayerHealth : public HeroFixture {
protected:
    float barFill() const { return bar()->GetChild(0)->GetComponent<Image>()->fillAmount(); }
    int offers() const { return PopUpScript::instance->requestedOffers; }
};

TEST_F(PlayerHealth, TheShieldIsOfferedOnlyForABlowTakenAtFiftyOrLess) {
    Load();
    struct Blow {
        int before;
        int damage;
        int after;
        bool offer;
    };
    // The health before the blow decides, not the health after it: 60 down to 45 brings no offer,
    // while 45 down to 30 does. The rows 51 and 50 pin the limit from both sides.
    const Blow blows[] = {{60, 15, 45, false}, {45, 15, 30, true}, {51, 1, 50, false}, {50, 1, 49, true}};
    for (const Blow& blow : blows) {
        hero->health = blow.before;
        const int offersBefore = offers();
        const int pulsesBefore = Haptics::pulseCount();
        hero->ReceiveDamage(blow.damage);
        EXPECT_EQ(hero->health, blow.after) << blow.before;
        EXPECT_EQ(offers() - offersBefore, blow.offer ? 1 : 0) << blow.before;
        if (blow.offer) {
            EXPECT_EQ(PopUpScript::instance->lastRequestedIndex, 1);
        }
        EXPECT_EQ(Haptics::pulseCount() - pulsesBefore, 1);
        EXPECT_EQ(bodyColour(), kFlashColour);
        EXPECT_TRUE(bar()->activeSelf());
        // Full health is 200 without a stored upgrade, so 45 points fill 0.225 of the bar.
        EXPECT_FLOAT_EQ(barFill(), static_cast<float>(blow.after) / 200.0f);
        // Ten steps are 0.2 s, longer than the flash, so the next blow starts from the hero's own
        // colour.
        Steps(10);
        EXPECT_EQ(bodyColour(), kHeroColour);
    }
}

TEST_F(PlayerHealth, AKillingBlowReleasesTheFollowersAndTheHeroRevivesAtTheBase) {
    std::vector<GameObject*> followers;
    // Must be set before `Load`, because the fixture runs it while the scene is being built.
    extra = [&followers](Scene& scene) {
        GameObject* parent = scene.CreateObject("Hostages");
        for (int i = 0; i < 2; ++i) followers.push_back(HostagePrefab::Build(scene, parent, i, {0, 1, 0, 1}, 2));
    };
    Load();
    std::vector<Hostage*> oldBehaviours;
    for (GameObject* follower : followers) {
        follower->SetActive(true);
        oldBehaviours.push_back(follower->GetComponent<Hostage>());
        ASSERT_NE(oldBehaviours.back(), nullptr);
        Animator* animator = follower->GetChild(0)->GetComponent<Animator>();
        // Both flags are switched on so that the release can be seen to clear them.
        animator->SetBool("Walk", true);
        animator->SetBool("Idle", true);
        game().savedHostages.emplace_back(follower);
    }
    // Chosen so that the pose after the revival can be told from the first weapon's.
    UpgradeWeapons::weaponIndex = 2;
    // Moves him off the base; otherwise his return there would prove nothing.
    hero->rb->SetPosition(kBase + glm::vec3(6.0f, 0.0f, 4.0f));
    hero->health = 15;

    hero->ReceiveDamage(20);
    EXPECT_TRUE(hero->dead);
    EXPECT_EQ(bodyColour(), kDeadColour);
    EXPECT_TRUE(Leg("Die"));
    EXPECT_TRUE(Leg("Stop"));
    EXPECT_TRUE(hero->rb->isKinematic());
    EXPECT_FALSE(hero->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(bar()->activeSelf());
    EXPECT_TRUE(game().savedHostages.empty());
    // Checked at once: from the next step on, a released hostage with nobody to follow idles.
    for (GameObject* follower : followers) {
        const Animator* animator = follower->GetChild(0)->GetComponent<Animator>();
        EXPECT_FALSE(animator->GetBool("Walk"));
        EXPECT_FALSE(animator->GetBool("Idle"));
    }
    Frame();  // the old behaviours go at the end of the frame
    for (size_t i = 0; i < followers.size(); ++i) {
        const std::vector<Hostage*> behaviours = followers[i]->GetComponents<Hostage>();
        ASSERT_EQ(behaviours.size(), 1u);
        // The old pointers serve only for comparison. Their objects are gone by now and must not
        // be dereferenced.
        EXPECT_NE(behaviours[0], oldBehaviours[i]);
    }

    // Blows on the dead hero are ignored entirely.
    const int pulses = Haptics::pulseCount();
    const int offersBefore = offers();
    hero->ReceiveDamage(20);
    // Still the 15 - 20 of the killing blow: health is not clamped at zero, and the second blow
    // takes nothing off.
    EXPECT_EQ(hero->health, -5);
    EXPECT_EQ(Haptics::pulseCount(), pulses);
    EXPECT_EQ(offers(), offersBefore);
    // Runs past the time at which a flash ends, to show that its restore does not paint a dead
    // hero in his living colour.
    Steps(10);
    EXPECT_EQ(bodyColour(), kDeadColour);

    RunFor(3.6f);  // 3.8 s after the blow
    EXPECT_TRUE(hero->dead);
    // Brings the time since the blow to about 4.1 s, so the revival falls between 3.8 and 4.1 s.
    RunFor(0.3f);
    EXPECT_FALSE(hero->dead);
    EXPECT_EQ(hero->health, 200);
    EXPECT_FALSE(bar()->activeSelf());
    EXPECT_FLOAT_EQ(barFill(), 1.0f);
    EXPECT_FLOAT_EQ(heroPosition().x, kBase.x);
    EXPECT_FLOAT_EQ(heroPosition().z, kBase.z);
    EXPECT_EQ(bodyColour(), kHeroColour);
    EXPECT_FALSE(hero->rb->isKinematic());
    EXPECT_TRUE(hero->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(Leg("Die"));
    // The animator needs a frame to enter the pose.
    Frame();
    EXPECT_EQ(hero->handAnim->currentStateName(), "Idle3");  // the rifle's pose
}

TEST_F(PlayerHealth, HealingRaisesOnePointUpToFullAndHidesTheBarThere) {
    Load();
    struct Case {
        int before;
        int after;
        bool barShown;
    };
    const Case cases[] = {{150, 151, true}, {199, 200, false}};
    for (const Case& c : cases) {
        hero->health = c.before;
        // Shown by hand before each case, so that a hidden bar can only be the work of `Heal`.
        bar()->SetActive(true);
        hero->Heal();
        EXPECT_EQ(hero->health, c.after);
        EXPECT_EQ(bar()->activeSelf(), c.barShown) << c.before;
    }
    // Health is already full from the last case, so this call checks the upper limit.
    hero->Heal();
    EXPECT_EQ(hero->health, 200);
}

TEST_F(PlayerHealth, EachFlashRestoresTheColourOnItsOwnSchedule) {
    Load();
    hero->ReceiveDamage(1);
    Steps(3);
    hero->ReceiveDamage(1);
    EXPECT_EQ(bodyColour(), kFlashColour);
    // The second flash is only 0.04 s old here, yet the first one's restore already ends it: a new
    // blow does not extend a running flash.
    Steps(2);  // 0.1 s after the first blow
    EXPECT_EQ(bodyColour(), kHeroColour);
    EXPECT_EQ(hero->health, 198);
}

}  // namespace
