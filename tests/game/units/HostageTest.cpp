/*
 * Follows a hostage from waiting and calling for help, through rescue and walking in the chain, to
 * being hired or released by the hero's death. The spawner is switched off, so tests show hostages
 * by hand and advance the scene in fixed steps. The chain is held twice: savedHostages gives the
 * order, and each follower's playerToFollow points to the one ahead, the hero for the first. The
 * tests check that both agree after every change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/player/PlayerController.h"
#include "game/units/Hostage.h"
#include "game/units/SpawnPlace.h"
#include "game/units/Warrior.h"
#include "game/units/support/HostageScene.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/Printers.h"

namespace {

class Hostages : public HostageScene {
protected:
    void SetUp() override {
        // Without the spawner no hostage appears that a test did not show itself, so indices and
        // counts stay predictable.
        withSpawner = false;
        // A late default step. Tests call Load themselves, so one that needs another step can
        // still store it first.
        Prefs::SetInt("Tutorial", 10);
    }
    bool Bool(int index, const char* name) const {
        // The Animator sits on the hostage's first child, not on the object that carries Hostage.
        return hostage(index).GetChild(0)->GetComponent<Animator>()->GetBool(name);
    }
    // Null for a hostage that follows nobody. The object must still have its Hostage, which a hire
    // removes.
    GameObject* leaderOf(int index) const { return HostageOf(index)->playerToFollow.get(); }
};

TEST_F(Hostages, AWaitingHostageCallsForHelpInThePaletteColourAndIsNotSolid) {
    Load();
    // Index 2 selects both the palette colour and the help label, so the two checks below would
    // expose a mix-up with another hostage's.
    Hostage& waiting = ShowHostage(2, {5.0f, 0.0f, 5.0f});
    EXPECT_EQ(BodyColour(hostage(2)), kPalette[2]);
    EXPECT_FALSE(hostage(2).GetComponent<CapsuleCollider>()->enabled());
    ASSERT_NE(waiting.helpText, nullptr);
    EXPECT_EQ(waiting.helpText.get(), game().helpTextParent->GetChild(2));
    // The label is shown by the update, so it takes a step before it can be seen as active.
    Step();
    EXPECT_TRUE(waiting.helpText->activeSelf());
    EXPECT_FALSE(waiting.isRescued);
    EXPECT_TRUE(game().savedHostages.empty());
}

TEST_F(Hostages, TheHelpLabelStaysOverTheHeadWhateverMoves) {
    // The label is put again only when the point over the head moved on the screen or the label
    // was moved away: after every move it must be back over the head.
    Load();
    Hostage& waiting = ShowHostage(2, {5.0f, 0.0f, 5.0f});
    ASSERT_NE(waiting.helpText, nullptr);
    RectTransform& label = *waiting.helpText->GetComponent<RectTransform>();
    Camera& camera = *Camera::main();
    struct Move {
        const char* name;
        std::function<void()> act;
    };
    // The moves build on each other: every entry starts from where the last one left the hostage,
    // camera and label. The lambdas capture by reference, so they act on the objects above.
    const std::vector<Move> moves{
        {"nothing", [] {}},
        {"the hostage",
         [&] {
             hostage(2).SetPosition({-4.0f, 0.0f, 6.0f});
         }},
        {"the hostage, far off the screen and back",
         [&] {
             hostage(2).SetPosition({400.0f, 0.0f, 6.0f});
             // A step in between makes the label deal with a frame off the screen; without it the
             // update would see just a short move.
             Step();
             hostage(2).SetPosition({-3.0f, 0.0f, 4.0f});
         }},
        {"the camera",
         [&] {
             camera.gameObject().SetPosition({3.0f, 25.0f, -18.0f});
         }},
        {"the camera's aim", [&] { camera.gameObject().LookAt(glm::vec3(2.0f, 0.0f, 1.0f)); }},
        {"the label, by someone else", [&] { label.anchoredPosition += glm::vec2(40.0f, -30.0f); }},
        {"nothing again", [] {}},
    };
    for (const Move& move : moves) {
        move.act();
        Step();
        // The conversion to vec2 drops the depth and keeps the screen point. It is worked out
        // after the step, from where the hostage and camera are now.
        const glm::vec2 head(camera.WorldToScreenPoint(hostage(2).position() + Hostage::kHelpTextOffset));
        const glm::vec2 shown = label.screenPosition();
        EXPECT_NEAR(shown.x, head.x, 0.01f) << "after a move of " << move.name;
        EXPECT_NEAR(shown.y, head.y, 0.01f) << "after a move of " << move.name;
    }
}

TEST_F(Hostages, TheHeroWithinTwoUnitsRescuesAndTheChainGrowsBehindHim) {
    Prefs::SetInt("Tutorial", 2);
    Load();
    Hostage& first = ShowHostage(0, {5.0f, 0.0f, 0.0f});
    SpawnPlace& place = *game().zombiePlacesParent->GetChild(0)->GetComponent<SpawnPlace>();
    // Linked by hand, as the spawner would do it, to show that the rescue frees the place.
    place.hasHostage = true;
    first.currentSpawnPlace = &place;

    // 2.05 units away: still waiting.
    PutHero({7.05f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_FALSE(first.isRescued);
    // Now 6.9 - 5 = 1.9 units away, just inside the limit.
    PutHero({6.9f, 0.0f, 0.0f});
    Step();
    ASSERT_TRUE(first.isRescued);
    EXPECT_EQ(leaderOf(0), &hero().gameObject());
    EXPECT_FALSE(first.helpText->activeSelf());
    EXPECT_FALSE(place.hasHostage);
    EXPECT_TRUE(Bool(0, "Walk"));
    // A rescue at step 2 moves the tutorial on by one, so a test that needs a fixed step has to
    // store it again after rescuing.
    EXPECT_EQ(Prefs::GetInt("Tutorial", 0), 3);

    Rescue(1, {-5.0f, 0.0f, 0.0f});
    // The newcomer follows the last in the chain and not the hero.
    EXPECT_EQ(leaderOf(1), &hostage(0));
    ASSERT_EQ(game().savedHostages.size(), 2u);
    EXPECT_EQ(game().savedHostages[0].get(), &hostage(0));
    EXPECT_EQ(game().savedHostages[1].get(), &hostage(1));
}

TEST_F(Hostages, FollowersWalkTenStepsBehindAndIdleWhenTheHeroStops) {
    Load();
    Rescue(0, {1.0f, 0.0f, 0.0f});
    Rescue(1, {-1.0f, 0.0f, 0.0f});
    PutHero({0.0f, 0.0f, 0.0f});
    Walk({0.0f, 1.0f});  // up the screen: +z
    // Many more steps than the lag of ten, so both followers are well under way when their order
    // along z is compared.
    Steps(60);
    const float heroZ = hero().gameObject().position().z;
    const float firstZ = hostage(0).position().z;
    const float secondZ = hostage(1).position().z;
    EXPECT_GT(heroZ, 3.0f);
    EXPECT_GT(firstZ, 1.0f);
    EXPECT_LT(firstZ, heroZ);
    EXPECT_LT(secondZ, firstZ);
    EXPECT_FALSE(Bool(0, "Idle"));
    // Walking along +z they face it.
    EXPECT_NEAR(hostage(0).forward().z, 1.0f, 0.01f);

    StopWalking();
    Steps(60);
    EXPECT_TRUE(Bool(0, "Idle"));
    EXPECT_TRUE(Bool(1, "Idle"));
    // Each waits at the oldest point recorded of its leader, short of it.
    const glm::vec3 resting = hostage(0).position();
    // Even after 60 steps, far beyond the ten-step lag, the follower has not closed up on the
    // standing hero.
    EXPECT_LT(resting.z, hero().gameObject().position().z);
    Steps(10);
    // Exact equality is meant: an idle follower may not creep at all.
    EXPECT_EQ(hostage(0).position(), resting);

    Walk({0.0f, 1.0f});
    Steps(20);
    EXPECT_FALSE(Bool(0, "Idle"));
    EXPECT_GT(hostage(0).position().z, resting.z);
}

TEST_F(Hostages, AHireTakesTheFirstFollowerAndTheChainClosesUp) {
    Load();
    // Rescued in index order at x = 0, 3 and 6, so hostage 0 heads the chain.
    for (int i = 0; i < 3; ++i) Rescue(i, {static_cast<float>(3 * i), 0.0f, 6.0f});
    // The effect is on the third child. It must be silent before the hire, or the check after it
    // would prove nothing.
    ParticleSystem& effect = *hostage(0).GetChild(2)->GetComponent<ParticleSystem>();
    ASSERT_FALSE(effect.isPlaying());

    Warrior& soldier = HireSoldier();
    EXPECT_EQ(&soldier.gameObject(), &hostage(0));
    // The object stays and only its role changes, so its Hostage component has to be gone.
    EXPECT_EQ(HostageOf(0), nullptr);
    EXPECT_TRUE(effect.isPlaying());
    ASSERT_EQ(game().savedHostages.size(), 2u);
    EXPECT_EQ(game().savedHostages[0].get(), &hostage(1));
    EXPECT_EQ(leaderOf(1), &hero().gameObject());
    // The third follower's leader was not hired, so its link must be left as it was.
    EXPECT_EQ(leaderOf(2), &hostage(1));
}

TEST_F(Hostages, TheHerosDeathReleasesTheFollowersWhereTheyStand) {
    Load();
    Rescue(0, {4.0f, 0.0f, 0.0f});
    Rescue(1, {-4.0f, 0.0f, 0.0f});
    PutHero({0.0f, 0.0f, 0.0f});
    // Far more damage than needed, so the hero dies whatever his health.
    hero().ReceiveDamage(100000);
    ASSERT_TRUE(hero().dead);
    Step();
    EXPECT_TRUE(game().savedHostages.empty());
    for (int i = 0; i < 2; ++i) {
        Hostage* fresh = HostageOf(i);
        ASSERT_NE(fresh, nullptr);
        // A single Hostage on the object: the release may not leave a second one beside it, as two
        // would both drive the same body.
        EXPECT_EQ(hostage(i).GetComponents<Hostage>().size(), 1u);
        EXPECT_FALSE(fresh->isRescued);
        EXPECT_EQ(fresh->playerToFollow, nullptr);
        // Released hostages stand where the chain broke up and not at a spawn place, so they have
        // none to free at their next rescue.
        EXPECT_EQ(fresh->currentSpawnPlace, nullptr);
    }
    // While the hero lies dead nobody is rescued, and the released hostages stay put.
    const glm::vec3 where = hostage(0).position();
    // Right on top of hostage 0, so distance cannot be what prevents the rescue.
    PutHero(where);
    Steps(20);
    EXPECT_FALSE(HostageOf(0)->isRescued);
    EXPECT_EQ(hostage(0).position(), where);
    // Revived, he can rescue them again; they call for help meanwhile.
    Run(4.0f);
    ASSERT_FALSE(hero().dead);
    // Hostage 1 is the one looked at, since the next lines rescue hostage 0, which hides its
    // label.
    EXPECT_TRUE(HostageOf(1)->helpText->activeSelf());
    // Put back on the spot before the last step, so the result does not depend on where the hero
    // was revived.
    PutHero(where);
    Step();
    EXPECT_TRUE(HostageOf(0)->isRescued);
}

}  // namespace
