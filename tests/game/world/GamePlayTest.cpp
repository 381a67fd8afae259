// The world registry: resolving a world from the per-world groups, moving to the next world, the
// walls and gates of a world, the unit limits, the health bars, the price series and the gates
// that snap shut behind the hero.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>

#include "content/Shapes.h"
#include "frame/AnalyticsManager.h"
#include "frame/OVManager.h"
#include "game/enemies/Enemy.h"
#include "game/ui/Arrow1.h"
#include "game/units/Building.h"
#include "game/units/Door.h"
#include "game/world/GamePlay.h"
#include "game/world/support/WorldScene.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"
#include "support/VectorNear.h"

namespace {

// Compares what the world registry resolves and changes with small scenes built in code. The
// fixture tests load a scene of three worlds and match the registry's members against the children
// of the per-world groups, while the plain tests build a bare engine and call one GamePlay
// function directly. Limits, count labels and the closeDoors flag are static, so they are not tied
// to one registry object; a test loads, calls SetLimit or assigns the flag before it reads them.
// Stored values must be in Prefs before that step, because it is what reads them.
constexpr glm::vec3 kFogOffset{0.0f, 0.0f, 18.0f};

using WorldRegistry = WorldScene;

// With no world stored the index falls back to 0, which picks child 0 of each per-world group. The
// collect place lies one level deeper than the others: it is the first child of the world's entry.
TEST_F(WorldRegistry, FreshInstallResolvesWorldZero) {
    Load();
    GamePlay& world = gamePlay();
    EXPECT_EQ(world.bases.get(), &base(0));
    EXPECT_EQ(world.mineCollectPlace.get(), group("CollectPlaces").GetChild(0)->GetChild(0));
    EXPECT_EQ(world.orderedGemsParent.get(), group("GemStacks").GetChild(0));
    EXPECT_EQ(world.zombiePlacesParent.get(), group("ZombiePlaces").GetChild(0));
    EXPECT_EQ(world.mineParent.get(), group("Mines").GetChild(0));
    EXPECT_EQ(world.buildingsParent.get(), group("Buildings").GetChild(0));
    // Asserted, not just expected, because the next two lines index the vector.
    ASSERT_EQ(world.mines.size(), 2u);
    EXPECT_EQ(world.mines[0]->name(), "MineA");
    EXPECT_EQ(world.mines[1]->name(), "MineB");
    EXPECT_EQ(GamePlay::minerLimit, 3);
    EXPECT_EQ(GamePlay::builderLimit, 3);
    EXPECT_EQ(GamePlay::soldierLimit, 3);
    ASSERT_TRUE(GamePlay::minerText);
    EXPECT_EQ(GamePlay::minerText->gameObject().parent()->name(), "Miners0");
    EXPECT_EQ(GamePlay::minerText->text, "0/3");
    EXPECT_EQ(GamePlay::builderText->gameObject().parent()->name(), "Builders0");
    EXPECT_EQ(GamePlay::soldierText->gameObject().parent()->name(), "Soldiers0");
    EXPECT_EQ(GamePlay::explosionParticle->name(), "Explosion");
    EXPECT_EQ(GamePlay::bulletParticle->name(), "BulletHit");
    // The fog plane stands 18 units beyond the current world's base along +z, the axis on which
    // the worlds are laid out.
    EXPECT_THAT(world.fogPlane->position(), VectorNear(glm::vec3(base(0).position() + kFogOffset)));
}

// World 2 has a limit of 4, the same as world 1, so the label reads "0/4". Base, collect place,
// labels and fog plane must all follow the one stored index.
TEST_F(WorldRegistry, StoredWorldIsResolvedAtLoad) {
    Prefs::SetInt("World", 2);
    Load();
    EXPECT_EQ(gamePlay().bases.get(), &base(2));
    EXPECT_EQ(gamePlay().mineCollectPlace.get(), group("CollectPlaces").GetChild(2)->GetChild(0));
    EXPECT_EQ(GamePlay::minerText->gameObject().parent()->name(), "Miners2");
    EXPECT_EQ(GamePlay::minerText->text, "0/4");
    EXPECT_THAT(gamePlay().fogPlane->position(), VectorNear(glm::vec3(base(2).position() + kFogOffset)));
}

TEST(WorldLimits, GrowEveryOtherWorld) {
    Engine engine;
    // The values follow 3 + (world + 1) / 2 in whole numbers: worlds 1 and 2 both give 3 + 1 = 4,
    // and world 3 gives 3 + 2 = 5.
    const int expected[] = {3, 4, 4, 5, 5, 6, 6};
    for (int world = 0; world < 7; ++world) {
        Prefs::SetInt("World", world);
        // SetLimit takes the world from Prefs on each call, so the loop can step through worlds
        // without loading a scene.
        GamePlay::SetLimit();
        EXPECT_EQ(GamePlay::minerLimit, expected[world]) << "world " << world;
        EXPECT_EQ(GamePlay::builderLimit, expected[world]) << "world " << world;
        EXPECT_EQ(GamePlay::soldierLimit, expected[world]) << "world " << world;
    }
}

// Separates what must hold as soon as SetWorld returns (stored world, groups, limits, labels,
// arrow, the reported win) from what is only due later (the counters back at zero, the fog plane
// in its new place).
TEST_F(WorldRegistry, SetWorldWithNoUnitsMovesOn) {
    Load();
    GamePlay& world = gamePlay();
    // Three non-zero values, so that the zeros at the end can only come from the delayed reset.
    world.gemIndex = 3;
    world.plannedGems = 4;
    world.collectedCrystals = 2;
    // Hidden first, so that a visible arrow after the call is the work of SetWorld.
    Arrow1::Disable();

    world.SetWorld(1);

    EXPECT_EQ(Prefs::GetInt("World", -1), 1);
    EXPECT_EQ(world.bases.get(), &base(1));
    EXPECT_EQ(world.buildingsParent.get(), group("Buildings").GetChild(1));
    EXPECT_EQ(GamePlay::minerLimit, 4);
    EXPECT_EQ(GamePlay::minerText->gameObject().parent()->name(), "Miners1");
    EXPECT_TRUE(Arrow1::isVisible) << "no price stored for world 2: the world arrow shows";
    const auto& analytics = *Orvane::Playkit::OVManager::instance->analyticsManager;
    ASSERT_EQ(analytics.games.size(), 1u);
    EXPECT_EQ(analytics.nb_win, 1);
    EXPECT_EQ(analytics.games[0].status, "WIN");
    EXPECT_EQ(analytics.games[0].score, 0.0f);
    EXPECT_EQ(world.gemIndex, 3) << "the stack counters reset only after half a second";

    // Well past the half second after which the counters are cleared; by then the fog plane must
    // also stand at world 1's offset.
    Run(1.1);
    EXPECT_THAT(world.fogPlane->position(), VectorNear(glm::vec3(base(1).position() + kFogOffset)));
    EXPECT_EQ(world.gemIndex, 0);
    EXPECT_EQ(world.plannedGems, 0);
    EXPECT_EQ(world.collectedCrystals, 0);
}

struct HealthBarCase {
    int full;
    int current;
    // Active state expected after the call; the test starts the bar in the opposite one.
    bool shown;
    float fill;
};

void PrintTo(const HealthBarCase& c, std::ostream* os) { *os << "health " << c.current << " of " << c.full; }

class WorldHealthBar : public ::testing::TestWithParam<HealthBarCase> {};

// The bar is hidden at 0 and at exactly full health. 120 of 100 still counts as shown, although
// its fill is capped at 1.
TEST_P(WorldHealthBar, ShownOnlyBetweenEmptyAndFull) {
    const HealthBarCase& c = GetParam();
    Engine engine;
    Scene& scene = engine.scenes().active();
    GameObject* bar = scene.CreateObject("Bar");
    // The image sits on a child of the bar, and SetHealthBar is handed only the bar, so it has to
    // reach the image from there.
    Image* fill = scene.CreateObject("Fill", bar)->AddComponent<Image>();
    // Starting from the opposite state makes a call that leaves the bar alone fail: with 100 of
    // 100 the bar begins active and must end inactive.
    bar->SetActive(!c.shown);

    GamePlay::SetHealthBar(*bar, c.full, c.current);

    EXPECT_EQ(bar->activeSelf(), c.shown);
    // The ratio is taken in floating point: 1 of 200 gives 0.005, where a whole-number division
    // would give 0.
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill);
}

// Above full health the ratio is over 1; the image itself keeps its fill within [0, 1].
INSTANTIATE_TEST_SUITE_P(Cases, WorldHealthBar,
                         ::testing::Values(HealthBarCase{100, 100, false, 1.0f}, HealthBarCase{100, 0, false, 0.0f},
                                           HealthBarCase{100, 120, true, 1.0f}, HealthBarCase{100, 50, true, 0.5f},
                                           HealthBarCase{200, 1, true, 0.005f}),
                         PrintedName());

// SetFullHealth writes the fill and leaves the active state as it was: the fill goes from 0.25 to
// 1 while the hidden bar stays hidden.
TEST(WorldHealthBarFull, FillsWithoutShowing) {
    Engine engine;
    Scene& scene = engine.scenes().active();
    GameObject* bar = scene.CreateObject("Bar");
    Image* fill = scene.CreateObject("Fill", bar)->AddComponent<Image>();
    fill->SetFillAmount(0.25f);
    bar->SetActive(false);
    GamePlay::SetFullHealth(*bar);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(bar->activeSelf());
}

// Three values to each power of ten: i % 3 picks 1, 2 or 5 and i / 3 is the exponent. For i = 7
// that is 2 and 10 squared, so 200.
TEST(PriceSeries, RunsOneTwoFive) {
    const int expected[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GamePlay::NiceNumber(i), expected[i]) << "i = " << i;
}

// Structures of world 0: a wall, a "G" with exactly one child (a wall piece, not a leaf), and two
// gate leaves at an even and an odd place.
class WorldStructures : public WorldScene {
protected:
    // Given to each piece when it is created. A piece that still has it after the load was not
    // treated as a gate leaf, since leaves are moved to layer 9.
    static constexpr int kWallLayer = 12;

    // Runs before the test body, so the builder is in place when the body calls Load. It ignores
    // the world index and therefore builds the same four pieces in whichever group it is handed.
    void SetUp() override {
        structures = [](Scene& scene, GameObject& group, int) {
            auto solid = [&](const char* name, glm::vec3 at) {
                GameObject* piece =
                    Shapes::Solid(scene, name, &group, PrimitiveType::Box, at, {2.0f, 3.0f, 0.5f}, glm::vec4(1.0f));
                piece->SetLayer(kWallLayer);
                return piece;
            };
            // The order of creation fixes the child indices the tests use: 0 Wall, 1 G1, 2
            // gateLeft, 3 GateRight. Adding a piece in between would shift the leaves and swap
            // their even and odd places.
            solid("Wall", {0.0f, 0.0f, 5.0f});
            // G1 shares its first letter with GateRight but has one child instead of two, so a
            // rule that went by that letter alone would wrongly turn it into a leaf.
            Shapes::Empty(scene, "Post", solid("G1", {2.0f, 0.0f, 5.0f}));
            // The turn of 30 degrees lets the copy test see that the rotation is carried over;
            // with no rotation, a copy that lost it would still match.
            solid("gateLeft", {4.0f, 0.0f, 5.0f})->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
            GameObject* right = solid("GateRight", {6.0f, 0.0f, 5.0f});
            Shapes::Empty(scene, "HingeA", right);
            Shapes::Empty(scene, "HingeB", right);
        };
    }

    // Valid only after a load, with an index from 0 to 3. It goes through the registry's current
    // parent on each call and holds no pointer of its own.
    GameObject& piece(int index) { return *gamePlay().buildingsParent->GetChild(index); }
};

TEST_F(WorldStructures, EveryPieceStartsUnbuilt) {
    Load();
    for (int i = 0; i < 4; ++i) {
        GameObject& structure = piece(i);
        EXPECT_FALSE(structure.activeSelf()) << structure.name();
        // Checked before the next line reads health through the same pointer.
        ASSERT_NE(structure.GetComponent<Building>(), nullptr) << structure.name();
        EXPECT_EQ(structure.GetComponent<Building>()->health, 0) << structure.name();
        EXPECT_NE(structure.GetComponent<BoxCollider>(), nullptr) << structure.name();
    }
}

TEST_F(WorldStructures, OnlyGateLeavesGetACopyAndTheGateLayer) {
    Load();
    struct Expect {
        const char* name;
        // A leaf gains one child, its copy: gateLeft goes from 0 to 1 and GateRight from 2 to 3.
        // Wall and G1 keep their 0 and 1.
        int children;  // after the set-up
        bool leaf;
        // Of the two leaves only the one at the even place, index 2, gets a Door.
        bool door;
    };
    const Expect cases[] = {
        {"Wall", 0, false, false},
        {"G1", 1, false, false},
        {"gateLeft", 1, true, true},
        {"GateRight", 3, true, false},
    };
    for (int i = 0; i < 4; ++i) {
        const Expect& c = cases[i];
        GameObject& structure = piece(i);
        SCOPED_TRACE(c.name);
        // Ties the row of the table to the child at the same index, so a changed build order stops
        // here and not in a confusing mismatch further down.
        ASSERT_EQ(structure.name(), c.name);
        EXPECT_EQ(structure.childCount(), c.children);
        EXPECT_EQ(structure.GetComponent<Door>() != nullptr, c.door);
        EXPECT_EQ(structure.layer(), c.leaf ? 9 : kWallLayer);
        EXPECT_EQ(structure.GetComponent<MeshRenderer>() == nullptr, c.leaf) << "a leaf's own mesh goes to its copy";
    }
}

TEST_F(WorldStructures, TheVisibleLeafIsACopyWithoutColliderOrHealth) {
    Load();
    for (int i : {2, 3}) {
        GameObject& gate = piece(i);
        // The copy is added behind the leaf's own children, so it is the last one: index 0 under
        // gateLeft and index 2 under GateRight.
        GameObject& leaf = *gate.GetChild(gate.childCount() - 1);
        SCOPED_TRACE(gate.name());
        EXPECT_EQ(leaf.name(), gate.name());
        // This is the copy's own flag. The gate above it starts inactive, so the copy comes into
        // view once the gate is switched on.
        EXPECT_TRUE(leaf.activeSelf());
        EXPECT_EQ(leaf.localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(leaf.localScale(), gate.localScale());
        EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.localEulerAngles(), gate.localEulerAngles(), 1e-3f)));
        EXPECT_NE(leaf.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(leaf.GetComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(leaf.GetComponent<Building>(), nullptr);
        EXPECT_EQ(leaf.GetComponent<Door>(), nullptr);
    }
    GameObject& right = piece(3);
    GameObject& copy = *right.GetChild(2);
    ASSERT_EQ(copy.childCount(), 2) << "the copy carries the leaf's children, and nothing more";
    EXPECT_EQ(copy.GetChild(0)->name(), "HingeA");
    EXPECT_EQ(copy.GetChild(1)->name(), "HingeB");
}

// minDistance goes in as the search range and comes out as the distance of the entry found. From
// 6, Far at 6 is not nearer, Hidden is skipped, First lowers the range to 3, and Second, also at
// 3, is no longer strictly nearer.
TEST(ZombieSearch, TheNearestActiveEntryStrictlyInsideTheRangeWins) {
    Engine engine;
    Scene& scene = engine.scenes().active();
    GamePlay* world = scene.CreateObject("World")->AddComponent<GamePlay>();
    GameObject* zombie = scene.CreateObject("Zombie");
    auto* enemy = zombie->AddComponent<Enemy>();
    // The zombie is not moved in this test, so an entry's distance is simply the size of its x.
    auto at = [&](const char* name, float x) {
        GameObject* object = scene.CreateObject(name);
        object->SetPosition({x, 0.0f, 0.0f});
        return Ref<GameObject>(object);
    };
    const Ref<GameObject> hidden = at("Hidden", 1.0f);
    hidden->SetActive(false);
    const std::vector<Ref<GameObject>> targets = {at("Far", 6.0f), hidden, at("First", 3.0f), at("Second", -3.0f)};

    enemy->minDistance = 6.0f;
    world->ClosestObject(*enemy, targets);
    ASSERT_TRUE(enemy->aim);
    EXPECT_EQ(enemy->aim->name(), "First") << "inactive entries are passed by; the earlier one wins a tie";
    EXPECT_FLOAT_EQ(enemy->minDistance, 3.0f);

    enemy->minDistance = 3.0f;
    // Cleared so that the check below sees the result of this second search alone.
    enemy->aim = nullptr;
    world->ClosestObject(*enemy, targets);
    EXPECT_FALSE(enemy->aim) << "an entry at exactly the range is not nearer";
}

class GatesBehindTheHero : public ::testing::Test {
protected:
    // The order of these members matters, as they are initialised from top to bottom: the scene
    // comes from the engine, the world is created in the scene, and each Leaf call adds to the
    // world's doors.
    Engine engine;
    Scene& scene = engine.scenes().active();
    GamePlay* world = scene.CreateObject("World")->AddComponent<GamePlay>();
    GameObject* open = Leaf("Open", 90.0f);
    GameObject* upsideDown = Leaf("UpsideDown", 180.0f);
    GameObject* swung = Leaf("Swung", 250.0f);

    GameObject* Leaf(const char* name, float z) {
        GameObject* leaf = scene.CreateObject(name);
        leaf->SetLocalEulerAngles({0.0f, 0.0f, z});
        world->doors.emplace_back(leaf);
        return leaf;
    }
};

// CloseDoors acts only while the flag is set, and clears it. Leaves on either side of 180 degrees
// (90 and 250) go back to zero.
TEST_F(GatesBehindTheHero, CloseOnlyOnceAfterANewWorldOpened) {
    // Set explicitly because the flag is static and may still hold what an earlier test left in
    // it.
    GamePlay::closeDoors = false;
    world->CloseDoors();
    EXPECT_EQ(open->localEulerAngles().z, 90.0f) << "nothing to close";

    GamePlay::closeDoors = true;
    world->CloseDoors();
    EXPECT_FALSE(GamePlay::closeDoors);
    EXPECT_EQ(open->localEulerAngles(), glm::vec3(0.0f));
    EXPECT_EQ(upsideDown->localEulerAngles().z, 180.0f) << "a leaf at exactly 180 keeps its rotation";
    EXPECT_EQ(swung->localEulerAngles(), glm::vec3(0.0f));

    // Opened again by hand with the flag now cleared, so a second closing would show as a lost 45
    // degrees.
    open->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    world->CloseDoors();
    EXPECT_EQ(open->localEulerAngles().z, 45.0f) << "the second call finds nothing to do";
}

}  // namespace
