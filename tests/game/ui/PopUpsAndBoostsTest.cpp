// Reward offers and their cool-down, and the boosts they lead to, timed in game time.
#include <gtest/gtest.h>

#include "game/player/HeroFixture.h"
#include "game/player/PlayerController.h"
#include "game/ui/PopUpScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

// Makes reward offers, tutorial cards and boosts run on the game clock and checks what is open or
// active at chosen moments. PopUps hands the HUD's two panels to PopUpScript through the `extra`
// hook, which has to be set before Load. An open offer or card stops the clock, so it has to be
// closed before a test can wait out the 100 s cool-down. Boosts runs the same two tests over three
// boosts, calling the hero's start and query methods through member pointers.
class PopUps : public hero_test::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        extra = [this](Scene& scene) {
            auto* popUp = scene.FindObjectOfType<PopUpScript>(true);
            popUp->rewardedVideosPanel = hud.rewardedVideos;
            popUp->tutorialsPanel = hud.tutorials;
        };
    }

    bool OfferOpen(int index) const {
        // Both levels are needed: a child keeps its own active flag while the panel above it is
        // closed.
        return hud.rewardedVideos->activeInHierarchy() && hud.rewardedVideos->GetChild(index)->activeSelf();
    }
    // Game time goes on only while nothing is open.
    void RunGameTime(float seconds) {
        const double until = Time::timeAsDouble() + seconds;
        // The frame limit ends the loop if an open panel has stopped the clock, and the small
        // margin keeps rounding from costing an extra frame.
        for (int i = 0; i < 100000 && Time::timeAsDouble() < until - 1e-6; ++i) Frame();
    }
    PopUpScript& popUp() const { return *PopUpScript::instance; }
};

TEST_F(PopUps, NoOfferInTheFirstHundredSecondsAndASecondOneIsDroppedInTheCoolDown) {
    Load();
    RunGameTime(99.0f);
    popUp().ActivateRewards(0);
    EXPECT_FALSE(OfferOpen(0)) << "the cool-down from the scene's start";
    // 99 + 1.5 = 100.5 s from the start, just past the cool-down.
    RunGameTime(1.5f);
    popUp().ActivateRewards(0);
    ASSERT_TRUE(OfferOpen(0));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    popUp().DeactivatePanelAndRewardedVideos();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    popUp().ActivateRewards(1);
    EXPECT_FALSE(OfferOpen(1)) << "dropped, not queued";
    // Offers refused at 0 s and 99 s must not start the cool-down again: the one at 100.5 s opens,
    // counted from the last offer that was really shown.
    RunGameTime(99.0f);
    EXPECT_FALSE(OfferOpen(1));
    popUp().ActivateRewards(1);
    EXPECT_FALSE(OfferOpen(1));
    RunGameTime(1.5f);
    popUp().ActivateRewards(1);
    EXPECT_TRUE(OfferOpen(1));
    EXPECT_EQ(PopUpScript::rewardIndex(), 1);
}

TEST_F(PopUps, ACardOpensAtOnceAndAnOfferWithoutAnAdStaysOpen) {
    Load();
    popUp().ActivateToturials(2);
    // The card opens right after loading, when an offer would still be refused, so cards don't
    // wait for the cool-down.
    EXPECT_TRUE(hud.tutorials->GetChild(2)->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    popUp().DeactivatePanelAndRewardedVideos();
    EXPECT_FALSE(hud.popUps->activeSelf());

    RunGameTime(100.5f);
    popUp().ActivateRewards(0);
    popUp().OnClickRewardButton();  // no ad is ready
    EXPECT_TRUE(OfferOpen(0));
    EXPECT_FALSE(hero->hasMagnet());
}

struct BoostCase {
    const char* name;
    void (PlayerController::*start)();
    bool (PlayerController::*on)() const;
    bool visual;  // a magnet or shield object grows in
    // Chooses between the two visuals and is read only when `visual` is set, so its value means
    // nothing for the freeze boost.
    bool magnet;
};

void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.name; }

class Boosts : public hero_test::HeroFixture, public testing::WithParamInterface<BoostCase> {
protected:
    GameObject* Visual() const { return GetParam().magnet ? parts.magnet : parts.shield; }
};

TEST_P(Boosts, LastThirtySecondsOfGameTimeAcrossAPause) {
    const BoostCase& c = GetParam();
    Load();
    (hero->*c.start)();
    EXPECT_TRUE((hero->*c.on)());
    if (c.visual) {
        EXPECT_TRUE(Visual()->activeSelf());
    }
    // 20 + 9.9 = 29.9 s of game time leaves the boost on, and 0.2 s more, 30.1 s, ends it. Had the
    // ten stopped seconds counted, it would have been over at the first check.
    RunFor(20.0f);
    Time::SetTimeScale(0.0f);
    Steps(500);  // ten seconds with the game stopped
    Time::SetTimeScale(1.0f);
    RunFor(9.9f);
    EXPECT_TRUE((hero->*c.on)()) << "the pause did not count";
    RunFor(0.2f);
    EXPECT_FALSE((hero->*c.on)());
    if (c.visual) {
        EXPECT_FALSE(Visual()->activeSelf());
    }
}

TEST_P(Boosts, ASecondStartDoesNotStretchTheFirst) {
    const BoostCase& c = GetParam();
    Load();
    (hero->*c.start)();
    RunFor(10.0f);
    (hero->*c.start)();
    // 10 + 20.1 = 30.1 s since the first start but only 20.1 s since the second; a restarted timer
    // would keep the boost on until 40 s.
    RunFor(20.1f);
    EXPECT_FALSE((hero->*c.on)()) << "the first start still ends it after its 30 s";
}

INSTANTIATE_TEST_SUITE_P(
    All, Boosts,
    testing::Values(BoostCase{"magnet", &PlayerController::StartMagnet, &PlayerController::hasMagnet, true, true},
                    BoostCase{"shield", &PlayerController::StartShield, &PlayerController::hasShield, true, false},
                    BoostCase{"freeze", &PlayerController::StartFreeze, &PlayerController::hasFreeze, false, false}),
    PrintedName());

TEST_F(PopUps, TheShieldVisualGrowsToItsFullSizeInASecond) {
    Load();
    hero->StartShield();
    // The visual begins at zero scale in the same call that starts the shield, before a frame has
    // run.
    EXPECT_EQ(parts.shield->localScale(), glm::vec3(0.0f));
    RunFor(1.1f);
    // Compared exactly, so the growth has to land on full size and not merely come close to it.
    EXPECT_EQ(parts.shield->localScale(), glm::vec3(1.0f));
}

}  // namespace
