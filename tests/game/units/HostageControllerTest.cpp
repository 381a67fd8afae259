/*
 * Exercises the spawner that brings hidden hostages into play at free spawn places. Tests store
 * the tutorial step and world in Prefs, sometimes replace the list of places, then load the scene
 * and let time run. The step and world set how many hostages may be active, and at some steps
 * which place is used; otherwise the farthest free place from the hero wins. A place and its
 * hostage are linked both ways, by the place's hasHostage mark and the hostage's
 * currentSpawnPlace. The last test loads the game's own map instead of the small scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/GameScene.h"
#include "game/units/Hostage.h"
#include "game/units/HostageController.h"
#include "game/units/SpawnPlace.h"
#include "game/units/support/HostageScene.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

// `count` places evenly spread on a ring around `centre`.
std::vector<glm::vec3> Ring(int count, float radius, glm::vec3 centre = {}) {
    // Place 0 lies along +x from the centre and the rest follow at equal angles: with 6 places
    // they are 60 degrees apart. All keep the centre's height. A count of 0 gives an empty ring,
    // as the division is never reached.
    std::vector<glm::vec3> ring;
    for (int i = 0; i < count; ++i) {
        const float a = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(count));
        ring.push_back(centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius);
    }
    return ring;
}

struct Cap {
    int tutorial;
    int world;
    int active;  // hostage objects active once the spawner has done all it can
};

void PrintTo(const Cap& c, std::ostream* os) { *os << "tutorial step " << c.tutorial << ", world " << c.world; }

class HostageCap : public HostageScene, public ::testing::WithParamInterface<Cap> {};

TEST_P(HostageCap, TheSpawnerFillsTheMapUpToTheCapOfTheStepAndWorld) {
    const Cap cap = GetParam();
    // Step, world and places must be set before Load, which builds the scene from them.
    Prefs::SetInt("Tutorial", cap.tutorial);
    Prefs::SetInt("World", cap.world);
    // The highest cap is 13. Even if the hostage hidden below leaves its place marked, its
    // replacement needs just a fourteenth.
    places = Ring(16, 20.0f);  // enough free places for every cap
    Load();
    // Placements come 1.3 s apart, so the thirteenth is due at 12 * 1.3 = 15.6 s. The rest of the
    // time shows that the count stays at the cap.
    Run(40.0f);
    EXPECT_EQ(ActiveHostages(), cap.active);

    // A hidden hostage frees a slot: a pending attempt fills it within its 5 s retry.
    int shown = 0;
    while (!hostage(shown).activeSelf()) ++shown;
    // The search above needs at least one active hostage to stop at, which holds as every cap is 1
    // or more.
    hostage(shown).SetActive(false);
    Run(5.1f);
    EXPECT_EQ(ActiveHostages(), cap.active);
}

// From step 4 on the cap is 7 plus 3 for each world: 7, 10 and 13. Before that it is 1 at steps 0
// and 1, and 2 at steps 2 and 3.
INSTANTIATE_TEST_SUITE_P(StepsAndWorlds, HostageCap,
                         ::testing::Values(Cap{0, 0, 1}, Cap{1, 0, 1}, Cap{2, 0, 2}, Cap{3, 0, 2}, Cap{4, 0, 7},
                                           Cap{10, 0, 7}, Cap{10, 1, 10}, Cap{10, 2, 13}),
                         PrintedName());

class Spawner : public HostageScene {};

TEST_F(Spawner, EachPlacementTakesTheFarthestFreePlaceAndMarksIt) {
    Prefs::SetInt("Tutorial", 10);
    Load();
    // Place 4 and 5 are both 30 units away: the earlier wins; then place 5; then the first of
    // the four at 20 units.
    Run(2.7f);
    // Placements at 0, 1.3 and 2.6 s fall within the 2.7 s; the fourth would come at 3.9 s.
    ASSERT_EQ(ActiveHostages(), 3);
    GameObject& placesParent = *game().zombiePlacesParent;
    // Child indices of the places in order of placement: entry i is where hostage i must stand.
    const int expected[] = {4, 5, 0};
    for (int i = 0; i < 3; ++i) {
        GameObject& place = *placesParent.GetChild(expected[i]);
        EXPECT_EQ(hostage(i).position(), place.position()) << "hostage " << i;
        EXPECT_TRUE(place.GetComponent<SpawnPlace>()->hasHostage);
        // The hostage needs this link back to its place, because a rescue clears the mark through
        // it.
        EXPECT_EQ(HostageOf(i)->currentSpawnPlace.get(), place.GetComponent<SpawnPlace>());
        EXPECT_FALSE(HostageOf(i)->isRescued);
    }
}

TEST_F(Spawner, NothingIsPlacedWhileTheHeroStandsNearEveryFreePlace) {
    Prefs::SetInt("Tutorial", 10);
    places = Ring(6, 5.0f);
    Load();
    // Several 5 s retries pass in this time, so the zero is not just a late first attempt.
    Run(30.0f);
    EXPECT_EQ(ActiveHostages(), 0);

    // From here the ring's places are 35 to 45 units away, all well beyond the 11 a placement
    // needs. One retry period later the spawner must have noticed.
    PutHero({0.0f, 0.0f, -40.0f});
    Run(5.1f);
    EXPECT_GT(ActiveHostages(), 0);
}

struct HeroDistance {
    const char* name;
    float radius;  // of the ring of free places round the hero
    bool placed;
};

void PrintTo(const HeroDistance& c, std::ostream* os) { *os << c.name << " (" << c.radius << " from the hero)"; }

class SpawnDistance : public HostageScene, public ::testing::WithParamInterface<HeroDistance> {};

TEST_P(SpawnDistance, AHostageIsPlacedOnlyMoreThanElevenUnitsFromTheHero) {
    const HeroDistance& c = GetParam();
    Prefs::SetInt("Tutorial", 10);
    // Centred on the hero's start, so all six places are equally far from him and none can decide
    // the case alone.
    places = Ring(6, c.radius, heroStart);
    Load();
    Run(10.0f);
    // Compares bare truth values, so the message adds the count that the comparison hides.
    EXPECT_EQ(ActiveHostages() > 0, c.placed) << ActiveHostages() << " placed";
}

// Two radii, 0.1 to either side of the 11 unit limit.
INSTANTIATE_TEST_SUITE_P(Rings, SpawnDistance,
                         ::testing::Values(HeroDistance{"JustInside", 10.9f, false},
                                           HeroDistance{"JustOutside", 11.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TutorialPlace {
    int tutorial;
    int world;
    int place;
    int tutorialAfter;
};

void PrintTo(const TutorialPlace& c, std::ostream* os) {
    *os << "tutorial step " << c.tutorial << ", world " << c.world;
}

class TutorialPlacement : public HostageScene, public ::testing::WithParamInterface<TutorialPlace> {};

// At step 2 the hostage stands at place 5; in world 1 at step 5 at place 3, and the step moves on
// to 6. Place 4 is the farthest, so only the tutorial puts it elsewhere.
TEST_P(TutorialPlacement, TheTutorialPicksThePlaceOfItsStep) {
    const TutorialPlace c = GetParam();
    Prefs::SetInt("Tutorial", c.tutorial);
    Prefs::SetInt("World", c.world);
    places = {{20, 0, 0}, {0, 0, 20}, {-20, 0, 0}, {0, 0, -12}, {30, 0, 0}, {0, 0, 25}};
    Load();
    // One step is enough, as the first attempt waits 0 s.
    Step();
    ASSERT_EQ(ActiveHostages(), 1);
    EXPECT_EQ(hostage(0).position(), game().zombiePlacesParent->GetChild(c.place)->position());
    EXPECT_EQ(Prefs::GetInt("Tutorial", 0), c.tutorialAfter);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialPlacement,
                         ::testing::Values(TutorialPlace{2, 0, 5, 2}, TutorialPlace{5, 1, 3, 6}), PrintedName());

TEST_F(Spawner, TheFirstPlacementStartsTheTutorial) {
    Prefs::SetInt("Tutorial", -1);
    Load();
    Step();
    ASSERT_EQ(ActiveHostages(), 1);
    // The default of -1 lets a missing key fail the check; a default of 0 would pass without
    // anything being written.
    EXPECT_EQ(Prefs::GetInt("Tutorial", -1), 0);
}

TEST_F(Spawner, AWorldUnlockRecallsTheWaitingHostagesButNotTheFollowers) {
    Prefs::SetInt("Tutorial", 10);
    Load();
    Run(4.0f);  // hostages 0 to 3 wait at places 4, 5, 0 and 1
    ASSERT_EQ(ActiveHostages(), 4);
    // Hostage 3 becomes the follower. The hero then goes back to the middle, 20 units or more from
    // the other three, so that none of them is rescued too.
    Rescue(3, hostage(3).position());
    PutHero({0.0f, 0.0f, 0.0f});
    GameObject& label = *HostageOf(0)->helpText;
    ASSERT_TRUE(label.activeSelf());

    spawner().DisableHostages();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(hostage(i).activeSelf()) << "hostage " << i;
        // A recalled hostage also has isRescued set, so that flag alone does not make a follower.
        // Membership in savedHostages tells the two apart.
        EXPECT_TRUE(HostageOf(i)->isRescued);
    }
    EXPECT_FALSE(label.activeSelf());
    EXPECT_TRUE(hostage(3).activeSelf());
    ASSERT_EQ(game().savedHostages.size(), 1u);
    // The places keep their marks, so the recalled hostages come back elsewhere: hostage 0 at
    // once (its attempt waits 0 s), the others 1.3 s apart.
    Step();
    EXPECT_TRUE(hostage(0).activeSelf());
    // The follower, which was never recalled, and hostage 0.
    EXPECT_EQ(ActiveHostages(), 2);
    // Covers the next two placements, at 1.3 and 2.6 s, which bring the count back to four.
    Run(2.7f);
    EXPECT_EQ(ActiveHostages(), 4);
}

TEST(HostagesInTheGame, EveryZombiePlaceIsASpawnPlaceAndTheSpawnerPlacesHostagesThere) {
    Engine engine;
    Prefs::SetInt("Tutorial", 10);
    const auto map = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
    ASSERT_EQ(GameScene::Register(engine.scenes(), map), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    const GamePlay& game = *GamePlay::instance;
    // Walks the places of every world in the map, not just those of the current one, which
    // zombiePlacesParent holds.
    for (int w = 0; w < game.zombiePlacesGrandParent->childCount(); ++w) {
        const GameObject& places = *game.zombiePlacesGrandParent->GetChild(w);
        for (int i = 0; i < places.childCount(); ++i) {
            EXPECT_NE(places.GetChild(i)->GetComponent<SpawnPlace>(), nullptr) << "world " << w << " place " << i;
        }
    }
    // 720 frames of 1/60 s, or 12 s of play.
    for (int i = 0; i < 60 * 12; ++i) engine.Frame(1.0 / 60.0);
    int waiting = 0;
    for (int i = 0; i < game.hostageParent->childCount(); ++i) {
        const GameObject& hostage = *game.hostageParent->GetChild(i);
        // Inactive children are hostages the spawner has not placed, so they have no place to
        // check.
        if (!hostage.activeSelf()) continue;
        ++waiting;
        const Hostage* behaviour = hostage.GetComponent<Hostage>();
        ASSERT_NE(behaviour, nullptr);
        ASSERT_NE(behaviour->currentSpawnPlace, nullptr);
        EXPECT_TRUE(behaviour->currentSpawnPlace->gameObject().IsChildOf(*game.zombiePlacesParent));
    }
    // Without this the test would pass with no hostage placed, since the loop above would have
    // checked nothing.
    EXPECT_GT(waiting, 0);
}

}  // namespace
