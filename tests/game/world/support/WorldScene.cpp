/*
 * Builds a small three-world game scene in code and steps the engine through it for tests. Loading
 * registers a builder under the name "Game" and runs it; the builder creates the object groups,
 * wires them into the GamePlay registry and finishes with the test's own additions. Because the
 * builder stays registered, a reload runs it again with the same stored hooks. The accessors look
 * objects up through the game's static instances or by name at the time of the call, so they need
 * a loaded scene, and references taken before a reload must be fetched again.
 */
#include "game/world/support/WorldScene.h"

#include <string>

#include "content/FrameRootPrefab.h"
#include "content/PadPrefab.h"
#include "content/PickupPrefab.h"
#include "content/Shapes.h"
#include "frame/OVManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Frames.h"

namespace {

GameObject* Empty(Scene& scene, const std::string& name, GameObject* parent, glm::vec3 at = {}) {
    return Shapes::Empty(scene, name, parent, at);
}

Text* Label(Scene& scene, const std::string& name, GameObject* parent) {
    return Empty(scene, name, parent)->AddComponent<Text>();
}

// One child per world under `group`, at the world's base.
GameObject* PerWorld(Scene& scene, const char* name, const std::function<void(GameObject&, int)>& fill) {
    // The group's children are created in world order, so a child's index is its world number;
    // WorldScene::base relies on this.
    GameObject* group = Empty(scene, name, nullptr);
    for (int w = 0; w < WorldScene::kWorlds; ++w) {
        // Worlds sit 40 units apart along z, so worlds 0, 1 and 2 stand at z = 0, 40 and 80.
        // Positions that `fill` gives its objects are offsets from there.
        GameObject* world = Empty(scene, std::string(name) + std::to_string(w), group,
                                  {0.0f, 0.0f, WorldScene::kWorldSpacing * static_cast<float>(w)});
        fill(*world, w);
    }
    return group;
}

GameObject* Pool(Scene& scene, const char* name, PickupPrefab::Kind kind) {
    GameObject* pool = Empty(scene, name, nullptr);
    for (int i = 0; i < WorldScene::kPoolSize; ++i) {
        // Each pooled pickup starts inactive and below the ground at y = -5, waiting to be taken
        // from the pool.
        PickupPrefab::Build(scene, pool, kind, glm::vec3(0.0f, -5.0f, 0.0f), false)->SetActive(false);
    }
    return pool;
}

}  // namespace

// The engine gets a pointer to the scripted input. `input` is declared before `engine`, so it is
// destroyed after it and the pointer holds for the engine's whole life.
WorldScene::WorldScene() { engine.input().SetBackend(&input); }

void WorldScene::Load(Extra extra) {
    LoadOnly(std::move(extra));
    SettleIn();
}

void WorldScene::LoadOnly(Extra extra) {
    // The hook is stored in the fixture because the builder runs again on every reload, long after
    // this call has returned.
    extra_ = std::move(extra);
    // The builder captures the fixture and reads `structures` and `extra_` when the scene loads,
    // so both must be set by then.
    engine.scenes().Register("Game", [this](Scene& scene) {
        // The frame root first: it outlives the scene, as it does in the game.
        FrameRootPrefab::Build(scene);

        GameObject* canvas3D = Empty(scene, "Canvas3D", nullptr);
        // This placeholder takes child index 0, which puts Miners, Builders and Soldiers at 1, 2
        // and 3.
        Empty(scene, "Unused", canvas3D);
        for (const char* kind : {"Miners", "Builders", "Soldiers"}) {
            GameObject* labels = Empty(scene, kind, canvas3D);
            for (int w = 0; w < kWorlds; ++w) {
                GameObject* perWorld = Empty(scene, std::string(kind) + std::to_string(w), labels);
                Empty(scene, "Icon", perWorld);
                Label(scene, "Count", perWorld);
            }
        }
        GameObject* places = PerWorld(scene, "ZombiePlaces", [&](GameObject& world, int) {
            Empty(scene, "Place0", &world, {10.0f, 0.0f, 10.0f});
        });
        GameObject* stacks = PerWorld(scene, "GemStacks", [&](GameObject& world, int) {
            // Six inactive gems per world form a row from x = 5.0 to 7.5 in steps of 0.5.
            for (int i = 0; i < kStackSlots; ++i) {
                PickupPrefab::Build(scene, &world, PickupPrefab::Kind::Gem,
                                    {5.0f + 0.5f * static_cast<float>(i), 0.5f, 0.0f}, false)
                    ->SetActive(false);
            }
        });
        GameObject* mines = PerWorld(scene, "Mines", [&](GameObject& world, int) {
            Empty(scene, "MineA", &world, {-8.0f, 0.0f, 4.0f});
            Empty(scene, "MineB", &world, {-8.0f, 0.0f, 8.0f});
        });
        GameObject* collects = PerWorld(scene, "CollectPlaces", [&](GameObject& world, int) {
            Empty(scene, "CollectPlace", &world, {5.0f, 0.0f, -3.0f});
        });
        GameObject* bases = PerWorld(scene, "Bases", [&](GameObject& world, int) { Empty(scene, "Anchor", &world); });
        GameObject* buildings = PerWorld(scene, "Buildings", [&](GameObject& world, int w) {
            // An unset hook leaves the world's structure group empty but present, so the registry
            // still gets one child per world.
            if (structures) structures(scene, world, w);
        });

        GameObject* effects = Empty(scene, "Effects", nullptr);
        GameObject* zombies = Empty(scene, "Zombies", effects);
        // Creation order fixes the child indices here: Zombies is 0, the spares are 1 to 4,
        // Explosion is 5 and BulletHit is 6.
        for (int i = 1; i < 5; ++i) Empty(scene, "Spare" + std::to_string(i), effects);
        Empty(scene, "Explosion", effects);
        Empty(scene, "BulletHit", effects);

        GameObject* templates = Empty(scene, "Templates", nullptr);
        // The parent is switched off before the coin is built under it, so the active template
        // coin never takes part in the scene itself.
        templates->SetActive(false);
        GameObject* coin = PickupPrefab::Build(scene, templates, PickupPrefab::Kind::Coin, {}, true);
        // Add the script only when the prefab has not brought one, so that the coin never carries
        // two.
        if (!coin->GetComponent<MoneyScript>()) coin->AddComponent<MoneyScript>();

        auto* gamePlay = Empty(scene, "GamePlay", nullptr)->AddComponent<GamePlay>();
        // The references are filled in while the scene is still being built, before the first
        // frame starts any component.
        gamePlay->zombieParent = zombies;
        gamePlay->canvas3D = canvas3D;
        gamePlay->zombiePlacesGrandParent = places;
        gamePlay->orderedGemsGrandParent = stacks;
        gamePlay->mineGrandParent = mines;
        gamePlay->mineCollectPlaceGrandParent = collects;
        gamePlay->basesGrandParent = bases;
        gamePlay->buildingsGrandParent = buildings;
        gamePlay->poolingCrystalsParent = Pool(scene, "CrystalPool", PickupPrefab::Kind::Gem);
        gamePlay->poolingMoneysParent = Pool(scene, "MoneyPool", PickupPrefab::Kind::Coin);
        gamePlay->moneyPrefabSerializeable = coin;
        gamePlay->fogPlane = Empty(scene, "Fog", nullptr);

        GameObject* hud = Empty(scene, "HUD", nullptr);
        GameObject* resources = Empty(scene, "Resources", hud);
        Label(scene, "MoneyLabel", Empty(scene, "Money", resources));
        Label(scene, "GemLabel", Empty(scene, "Gems", resources));
        hud->AddComponent<UIManager>()->resources = resources;
        Empty(scene, "PopUps", nullptr)->AddComponent<PopUpScript>();

        Empty(scene, "Hero", nullptr, kAway)->AddComponent<PlayerController>();

        // The test's additions come last, so they can look up anything built above, including the
        // registry and the hero.
        if (extra_) extra_(scene);
    });
    ASSERT_TRUE(engine.scenes().LoadNow("Game"));
}

void WorldScene::Reload() {
    ASSERT_TRUE(engine.scenes().LoadNow("Game"));
    SettleIn();
}

void WorldScene::SettleIn() {
    // The hero holds the game still behind the loading cover for the first seconds of real time;
    // then the gem counters take their first reset, half a second into the world.
    StepWhileFrozen(engine, 600, kFrame);
    // 0.6 s is 36 frames of 1/60 s, a little past the counter reset at half a second. A shorter
    // run could let that reset fall into the test's own frames.
    Run(0.6);
}

void WorldScene::Run(double seconds) { Frames(FramesIn(seconds, kFrame)); }

void WorldScene::Frames(int count) { StepFrames(engine, count, kFrame); }

// The instance is dereferenced unchecked, so call this only after a load; the same holds for the
// accessors below.
GamePlay& WorldScene::gamePlay() const { return *GamePlay::instance; }
UIManager& WorldScene::ui() const { return *UIManager::uIManager; }
GameObject& WorldScene::hero() const { return PlayerController::instance->gameObject(); }
void WorldScene::PutHero(glm::vec3 position) const { hero().SetPosition(position); }

Text& WorldScene::moneyLabel() const { return *UIManager::moneyText; }
Text& WorldScene::gemLabel() const { return *UIManager::gemText; }

GameObject& WorldScene::group(const char* name) const { return *SceneManager::GetActiveScene().FindByName(name, true); }

// `world` runs from 0 to kWorlds - 1 and picks the child that PerWorld created for it.
GameObject& WorldScene::base(int world) const { return *group("Bases").GetChild(world); }

ShopPlane& AddPad(Scene& scene, GameObject* parent, const char* name, glm::vec3 position, int price, bool gems,
                  ShopPlane::Target target) {
    // Price and currency go both to the prefab, which shows them, and to the ShopPlane below,
    // which charges them; passing the same arguments keeps the two in step.
    GameObject* pad = PadPrefab::Priced(scene, name, parent, position, price, gems);
    auto* shop = pad->AddComponent<ShopPlane>();
    shop->price = price;
    shop->isCrystal = gems;
    shop->target = target;
    return *shop;
}
