// The game scene registered from a map file and loaded with the real behaviours: whatever world
// the store holds, the registry finds that world's share of every group.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/GameScene.h"
#include "content/MapLoader.h"
#include "game/player/PlayerController.h"
#include "game/units/Door.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";

// Returns the first root with that name, or null. Callers use the result at once, so the group
// must exist in the loaded scene.
GameObject* Root(Scene& scene, const char* name) {
    for (int i = 0; i < scene.rootCount(); ++i) {
        if (scene.GetRoot(i)->name() == name) return scene.GetRoot(i);
    }
    return nullptr;
}

TEST(GameScene, AFaultyMapRegistersNothing) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "holdout-game-scene-test.json";
    // Valid JSON with a format but nothing else, so the error must be about the map's content and
    // not its syntax.
    std::ofstream(file) << R"({"format": 1})";
    Engine engine;
    const std::string error = GameScene::Register(engine.scenes(), file);
    // Register reports failure through its returned text, prefixed with the file's path; an empty
    // string means success.
    EXPECT_EQ(error, file.string() + ": the map has no bounds");
    EXPECT_FALSE(engine.scenes().IsRegistered(GameScene::kName));
    EXPECT_NE(GameScene::Register(engine.scenes(), file.string() + ".missing"), "");
    std::filesystem::remove(file);
}

// The parameter is the world's index, counted from zero as in the store.
class StoredWorld : public testing::TestWithParam<int> {};

TEST_P(StoredWorld, ResolvesThatWorldOfEveryGroup) {
    const int w = GetParam();
    // The map is also loaded on its own, to give the expected values that the scene's objects are
    // compared with.
    const MapLoader::Result loaded = MapLoader::Load(kDefaultMap);
    ASSERT_TRUE(loaded) << loaded.error;
    const MapData::World& world = loaded.map->worlds[static_cast<size_t>(w)];

    Engine engine;
    // The world has to be stored before the scene loads, because the started game chooses its
    // child of each group by it.
    Prefs::SetInt("World", w);
    ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    engine.Frame(1.0 / 60.0);
    Scene& scene = engine.scenes().active();
    GamePlay& game = *GamePlay::instance;

    EXPECT_EQ(game.bases.get(), Root(scene, "Bases")->GetChild(w));
    EXPECT_EQ(game.mineCollectPlace.get(), Root(scene, "CollectPlaces")->GetChild(w)->GetChild(0));
    EXPECT_EQ(game.orderedGemsParent.get(), Root(scene, "GemStacks")->GetChild(w));
    EXPECT_EQ(game.zombiePlacesParent.get(), Root(scene, "ZombiePlaces")->GetChild(w));
    EXPECT_EQ(game.mines.size(), world.mines.size());
    ASSERT_TRUE(GamePlay::minerText && GamePlay::builderText && GamePlay::soldierText);
    // Integer division raises the limit every second world: world 0 gives 1/2 + 3 = 3, worlds 1
    // and 2 give 4, and world 7 gives 7.
    const int limit = (w + 1) / 2 + 3;
    EXPECT_EQ(GamePlay::minerText->text, "0/" + std::to_string(limit));
    EXPECT_EQ(game.fogPlane->position(), world.base + glm::vec3(0.0f, 0.0f, 18.0f));
    EXPECT_EQ(PlayerController::instance->gameObject().position(), world.base) << "the hero starts at the base";

    // The world's structures start unbuilt; gate leaves carry their visible copy, the first leaf
    // of each pair its door, and both stand on the gate layer.
    GameObject* structures = game.buildingsParent.get();
    // Fatal on mismatch, because the loop below pairs child i with world.structures[i] and would
    // otherwise compare unrelated pieces.
    ASSERT_EQ(structures, Root(scene, "Buildings")->GetChild(w));
    for (int i = 0; i < structures->childCount(); ++i) {
        GameObject* piece = structures->GetChild(i);
        SCOPED_TRACE(piece->name());
        EXPECT_FALSE(piece->activeSelf());
        if (!world.structures[static_cast<size_t>(i)].isGateLeaf()) continue;
        EXPECT_EQ(piece->childCount(), 1);
        EXPECT_EQ(piece->layer(), 9);
        // Leaves are paired by position: the one at an even index, say 4, has the Door and its
        // partner at 5 has none. An odd number of structures listed before a gate would break
        // this.
        EXPECT_EQ(piece->GetComponent<Door>() != nullptr, i % 2 == 0);
        // The visible copy, on its hinge, shows the leaf at its size from the map.
        EXPECT_NEAR(piece->GetChild(0)->GetChild(0)->lossyScale().y, world.structures[static_cast<size_t>(i)].size.y,
                    1e-4);
    }
}

// The end of Range is exclusive, so this runs worlds 0 to 7, each as a separate test with its own
// Engine.
INSTANTIATE_TEST_SUITE_P(EveryWorld, StoredWorld, testing::Range(0, 8),
                         [](const auto& tested) { return "World" + std::to_string(tested.param); });

}  // namespace
