// The scene contract: every child path, tag, layer and count that the game's rules rely on, in
// every world of the default map, checked on the scene as content builds it (before any rule has
// run and changed it).
#include <gtest/gtest.h>
#include <algorithm>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "content/AnimatorControllers.h"
#include "content/ChestPrefab.h"
#include "content/GameSceneBuilder.h"
#include "content/MapLoader.h"
#include "content/SoundSynth.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/Layers.h"
#include "game/shared/WeaponTable.h"
#include "game/world/ChestReward.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyReward.h"
#include "game/world/MoneyScript.h"
#include "game/world/ShopPlane.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderBounds.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

// These tests build the scene from the default map and check its tree of objects against the
// positions, names, tags and layers by which the game finds things. SetUp opens a load and leaves
// it open, so the tests see objects as they were built, before any of them has woken. Most tests
// start from the GamePlay component, which refers to the parents of the pools and per-world
// groups, or from a named root object. They then walk down by child index or by the shared
// ChildPaths. Counts are mostly compared with the map's own numbers, so the map can grow without
// changes here, while fixed numbers mark what the rules themselves need.
const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";

// Child by a path of indices; null as soon as one is missing.
GameObject* Child(GameObject* from, std::initializer_list<int> path) {
    // Each index is taken among the children of the object reached so far: {2, 0} means the first
    // child of the third child. An empty path gives back the starting object.
    for (int index : path) {
        if (!from) return nullptr;
        from = from->GetChild(index);
    }
    return from;
}

// Accepts null and answers false, so a broken path shows up as a failed expectation and not as a
// crash.
bool HasBaseColour(GameObject* object) {
    auto* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
    return renderer && renderer->material().HasColor(Material::kBaseColor);
}

// Fixture that gives each test a freshly built scene, the map it was built from and its GamePlay
// component.
class SceneContract : public testing::Test {
protected:
    void SetUp() override {
        // The map is moved into the fixture before the build because the tests compare the scene
        // with it afterwards. BeginLoad must come before the build, or the new objects would wake
        // as they are created.
        MapLoader::Result loaded = MapLoader::Load(kDefaultMap);
        ASSERT_TRUE(loaded) << loaded.error;
        map = std::move(*loaded.map);
        scene.BeginLoad();  // nothing wakes: the scene stays as content made it
        GameSceneBuilder(scene, map).Build();
        game = Root("GamePlay")->GetComponent<GamePlay>();
        ASSERT_NE(game, nullptr);
    }

    // A scene is torn down only once its load has ended (the engine keeps the components created
    // during a load in a queue until then); with every root hidden first, nothing wakes.
    void TearDown() override {
        for (int i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i)->SetActive(false);
        scene.EndLoad();
    }

    // Looks among the root objects only and returns the first with that name. It reports with
    // ADD_FAILURE because the ASSERT macros can't be used in a function that returns a value; the
    // caller then gets null.
    GameObject* Root(const char* name) const {
        for (int i = 0; i < scene.rootCount(); ++i) {
            if (scene.GetRoot(i)->name() == name) return scene.GetRoot(i);
        }
        ADD_FAILURE() << "no root object " << name;
        return nullptr;
    }

    int worldCount() const { return static_cast<int>(map.worlds.size()); }

    // Members are destroyed in reverse order, so declaring the engine before the scene keeps it
    // alive until the scene is gone.
    Engine engine;
    Scene scene{"Contract"};
    MapData map;
    GamePlay* game = nullptr;
};

// The same index w has to mean the same world under every group parent, since the groups are
// addressed by number and not by name.
TEST_F(SceneContract, EveryPerWorldGroupHasItsChildInEveryWorld) {
    for (int w = 0; w < worldCount(); ++w) {
        SCOPED_TRACE("world " + std::to_string(w));
        const MapData::World& world = map.worlds[static_cast<size_t>(w)];
        // Groups 1 to 3 of the 3D canvas each hold one entry per world, and the count label is
        // child 1 of that entry: the label of group 2 in world 0 is at {2, 0, 1}.
        for (int group = 1; group <= 3; ++group) {
            GameObject* label = Child(game->canvas3D.get(), {group, w, 1});
            ASSERT_NE(label, nullptr) << "canvas3D count label " << group;
            EXPECT_NE(label->GetComponent<Text>(), nullptr);
        }
        GameObject* places = Child(game->zombiePlacesGrandParent.get(), {w});
        ASSERT_NE(places, nullptr);
        EXPECT_GE(places->childCount(), 6);
        GameObject* stack = Child(game->orderedGemsGrandParent.get(), {w});
        ASSERT_NE(stack, nullptr);
        // The gem stack must have exactly as many slots as the map works out for it, all of them
        // built in advance and hidden.
        EXPECT_EQ(stack->childCount(), world.gemStack.slotCount());
        for (int i = 0; i < stack->childCount(); ++i) EXPECT_FALSE(stack->GetChild(i)->activeSelf()) << "slot " << i;
        GameObject* mines = Child(game->mineGrandParent.get(), {w});
        ASSERT_NE(mines, nullptr);
        EXPECT_EQ(mines->childCount(), static_cast<int>(world.mines.size()));
        EXPECT_NE(Child(game->mineCollectPlaceGrandParent.get(), {w, 0}), nullptr);
        GameObject* base = Child(game->basesGrandParent.get(), {w});
        ASSERT_NE(base, nullptr);
        // Beyond proving that a base exists, this ties the index to the world: bases in the wrong
        // order would have the right count but the wrong positions.
        EXPECT_EQ(base->position(), world.base);
        EXPECT_GE(Child(game->buildingsGrandParent.get(), {w})->childCount(), 10);
    }
}

TEST_F(SceneContract, GateLeavesComeInPairsWithoutChildren) {
    for (int w = 0; w < worldCount(); ++w) {
        GameObject* structures = Child(game->buildingsGrandParent.get(), {w});
        for (int i = 0; i < structures->childCount(); ++i) {
            GameObject* piece = structures->GetChild(i);
            SCOPED_TRACE("world " + std::to_string(w) + " " + piece->name());
            EXPECT_NE(piece->GetComponent<MeshRenderer>(), nullptr);
            EXPECT_EQ(piece->layer(), Layers::kWall);
            // The first letter alone marks a gate, in either case, so a plain wall piece whose
            // name starts with G would be taken for a leaf and have to meet the checks below.
            const bool gate = piece->name().starts_with('G') || piece->name().starts_with('g');
            if (!gate) continue;
            // A leaf with exactly one child would get no visible copy and no door.
            EXPECT_EQ(piece->childCount(), 0);
            // Leaves pair up by index, an even one with the next and an odd one with the one
            // before: 4 goes with 5, and 5 with 4. An even leaf at the end of the list has no
            // partner and fails. An odd index is at least 1, so i - 1 always exists. One extra
            // piece put in before a gate would shift its leaves and split the pair.
            const bool pairs = i % 2 == 0 ? i + 1 < structures->childCount() &&
                                                (structures->GetChild(i + 1)->name().starts_with('G') ||
                                                 structures->GetChild(i + 1)->name().starts_with('g'))
                                          : (structures->GetChild(i - 1)->name().starts_with('G') ||
                                             structures->GetChild(i - 1)->name().starts_with('g'));
            EXPECT_TRUE(pairs);
        }
    }
}

TEST_F(SceneContract, WorldPadKOpensWorldKThroughDoors2kAnd2kPlus1) {
    GameObject* pads = Root("WorldPads");
    ASSERT_EQ(pads->childCount(), worldCount());
    // World k owns doors 2k and 2k + 1, so the list has two entries for each world, the first
    // included, although that one is open from the start.
    ASSERT_EQ(static_cast<int>(game->doors.size()), 2 * worldCount());
    for (const auto& door : game->doors) EXPECT_TRUE(door);
    for (int k = 0; k < worldCount(); ++k) {
        SCOPED_TRACE("pad " + std::to_string(k));
        GameObject* pad = pads->GetChild(k);
        EXPECT_TRUE(pad->CompareTag("NewWorld"));
        auto* shop = pad->GetComponent<ShopPlane>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->target, ShopPlane::Target::World);
        EXPECT_TRUE(shop->isCrystal);
        ASSERT_NE(pad->GetChild(0), nullptr);
        EXPECT_NE(pad->GetChild(0)->GetComponent<Text>(), nullptr) << "price label on child 0";
        if (k == 0) {
            EXPECT_EQ(shop->price, 0) << "the first world is open from the start";
            // Pad 0 has no world before it, so the price, barrier, position and door checks below
            // have nothing to compare with.
            continue;
        }
        // The pad for world k takes its price and place from world k - 1, which must therefore
        // name a next world in the map.
        const MapData::World& from = map.worlds[static_cast<size_t>(k - 1)];
        EXPECT_EQ(shop->price, from.nextWorld->price);
        ASSERT_TRUE(shop->colliderDoor);
        EXPECT_FALSE(shop->colliderDoor->activeSelf());
        EXPECT_EQ(shop->colliderDoor->layer(), 9) << "the barrier stops zombies only";
        // The pad stands in the world before the one it opens, in front of the fog.
        EXPECT_LT(pad->position().z, from.base.z + 18.0f);
        for (int leaf = 0; leaf < 2; ++leaf) {
            // For pad 2 these are doors 4 and 5. Both must start shut, with no rotation at all, on
            // the fence line of the world that the player is leaving.
            GameObject* door = game->doors[static_cast<size_t>(2 * k + leaf)].get();
            EXPECT_EQ(door->localEulerAngles(), glm::vec3(0.0f));
            EXPECT_NEAR(door->position().z, from.base.z + map.bounds.fence, 1e-4);
        }
    }
}

// Tower pads are gathered from the whole scene by what they sell. The count at the end matters: if
// no pad were found, the loop would check nothing and the test would still pass.
TEST_F(SceneContract, TowerPadsCarryTheirPriceAndAHiddenTowerWithAMachineGun) {
    int pads = 0;
    for (const ShopPlane* shop : scene.FindObjectsOfType<ShopPlane>(true)) {
        if (shop->target != ShopPlane::Target::Tower) continue;
        ++pads;
        SCOPED_TRACE(shop->gameObject().name());
        EXPECT_TRUE(shop->gameObject().name().starts_with("Tower"));
        EXPECT_NE(shop->gameObject().GetChild(0)->GetComponent<Text>(), nullptr);
        ASSERT_TRUE(shop->tower);
        EXPECT_FALSE(shop->tower->activeSelf());
        EXPECT_EQ(shop->tower->position(), shop->gameObject().position()) << "a finished pad shows it in place";
        // The gun is child 1 of the tower, and the paths for its head and barrel start from the
        // gun, not from the tower.
        GameObject* gun = Child(shop->tower.get(), {1});
        ASSERT_NE(gun, nullptr);
        ASSERT_NE(ChildPaths::kGunHead.From(*gun), nullptr);
        EXPECT_EQ(ChildPaths::kGunHead.From(*gun)->name(), "Head");
        GameObject* barrel = ChildPaths::kGunBarrel.From(*gun);
        ASSERT_NE(barrel, nullptr);
        // The bullets' holder is the barrel's first child, and the name that is checked is that of
        // the holder's parent, the barrel itself. Renaming the barrel so that it no longer starts
        // with M would change how its bullets behave.
        GameObject* pool = Child(barrel, {0});
        EXPECT_TRUE(pool->parent()->name().starts_with('M')) << "machine-gun bullets never explode";
        EXPECT_GE(pool->childCount(), map.machineGunBullets);
    }
    int expected = 0;
    for (const auto& world : map.worlds) expected += static_cast<int>(world.towerPads.size());
    EXPECT_EQ(pads, expected);
}

// The hero's name is part of the contract as well as his parts: the first letter M marks a shooter
// whose bullets don't explode, so he must not have it.
TEST_F(SceneContract, HeroMakeUp) {
    GameObject* hero = Root("Player");
    EXPECT_TRUE(hero->CompareTag("Player"));
    EXPECT_FALSE(hero->name().starts_with('M')) << "the hero's bazooka must explode";
    EXPECT_EQ(hero->layer(), Layers::kHero);
    EXPECT_NE(hero->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(hero->GetComponent<CapsuleCollider>(), nullptr);
    GameObject* model = ChildPaths::kHeroModel.From(*hero);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->GetComponent<Animator>(), nullptr);
    EXPECT_TRUE(HasBaseColour(ChildPaths::kHeroBody.From(*hero)));

    GameObject* holder = ChildPaths::kHeroBullets.From(*hero);
    ASSERT_EQ(holder->parent(), hero) << "the pool turns with the hero";
    EXPECT_GE(holder->childCount(), map.heroBullets);
    // Weapons are reached by their index, so the parent must hold exactly one child for each row
    // of the weapon table and nothing else.
    ASSERT_EQ(game->weaponsParent->childCount(), WeaponTable::kCount);
    for (int i = 0; i < WeaponTable::kCount; ++i) {
        GameObject* muzzle = ChildPaths::kWeaponMuzzle.From(*game->weaponsParent->GetChild(i));
        ASSERT_NE(muzzle, nullptr) << "weapon " << i;
        // The name is checked as well as the object, because a path of indices can still end at
        // some object after the model has changed, only not the right one.
        EXPECT_EQ(muzzle->name(), "Muzzle") << "weapon " << i;
    }
    EXPECT_TRUE(game->weaponsParent->IsChildOf(*hero));
}

TEST_F(SceneContract, EveryPooledBulletIsATriggerWithItsTrailOnChild0) {
    // One holder comes from the hero and one from each hostage, since a hostage carries his
    // bullets before it is known whether he will become a soldier.
    std::vector<GameObject*> holders{ChildPaths::kHeroBullets.From(*Root("Player"))};
    for (int i = 0; i < game->hostageParent->childCount(); ++i)
        holders.push_back(ChildPaths::kUnitBullets.From(*game->hostageParent->GetChild(i)));
    int bullets = 0;
    for (GameObject* holder : holders) {
        ASSERT_NE(holder, nullptr);
        for (int i = 0; i < holder->childCount(); ++i) {
            GameObject* bullet = holder->GetChild(i);
            auto* collider = bullet->GetComponent<Collider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->isTrigger());
            EXPECT_EQ(bullet->layer(), Layers::kBullet);
            EXPECT_NE(Child(bullet, {0})->GetComponent<ParticleSystem>(), nullptr);
            // Nothing has woken at this point, so the bullets are still active. They have to be
            // built that way, because an inactive object doesn't wake and couldn't hide itself.
            EXPECT_TRUE(bullet->activeSelf()) << "bullets hide themselves at start";
            ++bullets;
        }
    }
    // The sum is exact: with, say, 30 hero bullets, 20 hostages and 10 bullets each it would have
    // to be 230. It also catches a holder that is empty, which the loop above would pass over.
    EXPECT_EQ(bullets, map.heroBullets + map.hostages * map.soldierBullets);
}

TEST_F(SceneContract, ZombiePoolMakeUp) {
    GameObject* zombies = game->zombieParent.get();
    // The pool must hold exactly the map's number of zombies and no other child, as each child is
    // taken for a zombie.
    ASSERT_EQ(zombies->childCount(), map.zombies);
    for (int i = 0; i < zombies->childCount(); ++i) {
        GameObject* zombie = zombies->GetChild(i);
        EXPECT_TRUE(zombie->CompareTag("Enemy"));
        EXPECT_TRUE(zombie->activeSelf()) << "zombies hide themselves into the pool at start";
        EXPECT_NE(zombie->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(zombie->GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_NE(zombie->GetComponent<Animator>(), nullptr);
        EXPECT_TRUE(HasBaseColour(ChildPaths::kZombieBody.From(*zombie)));
    }
    GameObject* enemies = zombies->parent();
    // The two shared effects are found by their index beside the zombie pool, so a new sibling
    // placed before them would shift both.
    EXPECT_NE(Child(enemies, {5})->GetComponent<ParticleSystem>(), nullptr) << "explosion";
    EXPECT_NE(Child(enemies, {6})->GetComponent<ParticleSystem>(), nullptr) << "bullet hit";
}

// The gear that the miners, builders and soldiers look up in their rig, by name.
struct RigPath {
    // Pairs a path with the name of the object it should end at, so that a path leading to the
    // wrong piece of gear fails and the message says which one.
    const char* name;
    ChildPath path;
};

TEST_F(SceneContract, HostagesCarryTheRigEveryTradeUses) {
    const RigPath paths[] = {
        {"MinerHelmet", ChildPaths::kMinerHelmet},
        {"Pickaxe", ChildPaths::kPickaxe},
        {"Gem", ChildPaths::kGem},
        {"Hammer", ChildPaths::kHammer},
        {"BuilderHelmet", ChildPaths::kBuilderHelmet},
        {"SoldierHelmet", ChildPaths::kSoldierHelmet},
        {"Gun", ChildPaths::kSoldierGun},
        {"Muzzle", ChildPaths::kSoldierMuzzle},
    };
    // A lower limit, so that the loop below can't pass on an empty or nearly empty pool.
    ASSERT_GE(game->hostageParent->childCount(), 20);
    for (int i = 0; i < game->hostageParent->childCount(); ++i) {
        GameObject* hostage = game->hostageParent->GetChild(i);
        SCOPED_TRACE(hostage->name());
        // Unlike the zombies and bullets, hostages are built hidden and wait in the pool until
        // they are needed.
        EXPECT_FALSE(hostage->activeSelf());
        EXPECT_FALSE(hostage->name().starts_with('M'));
        EXPECT_NE(hostage->GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_NE(ChildPaths::kUnitModel.From(*hostage)->GetComponent<Animator>(), nullptr);
        EXPECT_TRUE(HasBaseColour(ChildPaths::kUnitBody.From(*hostage)));
        EXPECT_NE(ChildPaths::kUnitSpawnEffect.From(*hostage)->GetComponent<ParticleSystem>(), nullptr);
        for (const RigPath& rig : paths) {
            const GameObject* gear = rig.path.From(*hostage);
            ASSERT_NE(gear, nullptr) << rig.name;
            EXPECT_EQ(gear->name(), rig.name);
        }
        EXPECT_FALSE(ChildPaths::kSoldierGun.From(*hostage)->activeSelf()) << "the gun shows for soldiers only";
    }
}

// Shown below `root` once `root` is: it and every ancestor up to `root` are active themselves.
bool ShownBelow(const GameObject& object, const GameObject& root) {
    // Climbs from the object and stops before root, whose own state isn't looked at. That is the
    // point: a pooled hostage is hidden, so activeInHierarchy would be false for all its parts.
    // The object must be root itself or lie below it, otherwise the climb would run past the top
    // of the tree.
    for (const GameObject* at = &object; at != &root; at = at->parent()) {
        if (!at->activeSelf()) return false;
    }
    return true;
}

// Before a hostage takes up a trade, every helmet and tool and each of their details stay hidden:
// a lamp or a rifle stock fixed beside its gear instead of under it would show on everyone.
TEST_F(SceneContract, AHostageShowsNoTradeUntilHired) {
    GameObject* hostage = game->hostageParent->GetChild(0);
    ASSERT_NE(hostage, nullptr);
    GameObject* model = ChildPaths::kUnitModel.From(*hostage);
    // Asks for inactive parts too, as the hostage itself is inactive; ShownBelow then drops those
    // that would stay hidden once he appears.
    for (MeshRenderer* renderer : model->GetComponentsInChildren<MeshRenderer>(true)) {
        const GameObject& shape = renderer->gameObject();
        if (!ShownBelow(shape, *hostage)) continue;
        // What may show is the body and shapes whose names end in Mesh. A new visible part of the
        // plain figure has to follow that naming.
        EXPECT_TRUE(shape.name() == "Body" || shape.name().ends_with("Mesh")) << shape.name() << " shows on a hostage";
    }
}

TEST_F(SceneContract, PickupsKnowMoneyByTheirName) {
    GameObject* piles = Root("RewardPiles");
    int expected = 0;
    for (const auto& world : map.worlds) expected += static_cast<int>(world.rewardPiles.size());
    ASSERT_EQ(piles->childCount(), expected);
    for (int k = 0; k < piles->childCount(); ++k) {
        GameObject* pile = piles->GetChild(k);
        SCOPED_TRACE(pile->name());
        EXPECT_NE(pile->GetComponent<MoneyReward>(), nullptr);
        GameObject* pad = ChildPaths::kPileRewardPad.From(*pile);
        ASSERT_NE(pad, nullptr);
        EXPECT_TRUE(pad->CompareTag("Reward"));
        EXPECT_NE(ChildPaths::kPadRing.From(*pad)->GetComponent<Image>(), nullptr) << "progress ring";
        // The reward pad is a grandchild of the pile, so code that starts at the pad finds the
        // pile two parents up. An extra level between them would break that.
        EXPECT_EQ(pad->parent()->parent(), pile);
        GameObject* pickups = ChildPaths::kPilePickups.From(*pile);
        ASSERT_GT(pickups->childCount(), 0);
        // The first pickup decides what the whole pile is, and the loop below holds the others to
        // it, so money and gems can't be mixed in one pile.
        const bool money = pickups->GetChild(0)->name().starts_with('M');
        // Works both ways: a money pile must have exactly 120 pickups, and a gem pile must have
        // some other number.
        EXPECT_EQ(pickups->childCount() == 120, money) << "a claimed money pile counts 120 coins";
        for (int i = 0; i < pickups->childCount(); ++i) {
            EXPECT_NE(pickups->GetChild(i)->GetComponent<MoneyScript>(), nullptr);
            EXPECT_EQ(pickups->GetChild(i)->name().starts_with('M'), money);
        }
        EXPECT_NE(ChildPaths::kPileSign.From(*pile), nullptr) << "sign";
    }
    EXPECT_TRUE(game->moneyPrefabSerializeable->name().starts_with('M'));
    EXPECT_FALSE(game->moneyPrefabSerializeable->activeInHierarchy()) << "a template never wakes";
    // These pooled pieces must be hidden and without a MoneyScript, in contrast to the pickups in
    // the piles above, which each need one.
    for (GameObject* pool : {game->poolingCrystalsParent.get(), game->poolingMoneysParent.get()}) {
        ASSERT_GE(pool->childCount(), 6);
        for (int i = 0; i < pool->childCount(); ++i) {
            EXPECT_FALSE(pool->GetChild(i)->activeSelf());
            EXPECT_EQ(pool->GetChild(i)->GetComponent<MoneyScript>(), nullptr) << "pool gems are visuals only";
        }
    }
}

TEST_F(SceneContract, TheChestHoldsItsCoinsWhereTheAdBreakReleasesThem) {
    const ChestReward* chest = Root("HUD")->GetComponent<ChestReward>();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->chestPrefab);
    // The path starts at the chest prefab, which the ChestReward component on the HUD refers to,
    // and not at the HUD object.
    GameObject* coins = ChildPaths::kChestCoins.From(*chest->chestPrefab);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->childCount(), ChestPrefab::kCoins);
}

TEST_F(SceneContract, TriggerPadsOfTheFirstTwoWorlds) {
    const char* tags[] = {"Mine", "Builder", "Warrior", "PlayerUpgrade", "WeaponUpgrade", "MineExplosion", "Reward"};
    for (const char* tag : tags) {
        int found = 0;
        for (GameObject* pad : scene.FindObjectsWithTag(tag)) {
            // Worlds lie one behind the other along z, so whatever is nearer than 22 units before
            // the third world's base counts as part of the first two. The map needs at least three
            // worlds for this line. The collider and layer checks below apply to tagged pads in
            // every world.
            if (pad->position().z < map.worlds[2].base.z - 22.0f) ++found;
            auto* collider = pad->GetComponent<Collider>();
            ASSERT_NE(collider, nullptr) << tag;
            EXPECT_TRUE(collider->isTrigger());
            EXPECT_EQ(pad->layer(), Layers::kPad);
        }
        // The count covers both worlds together: at least two pads for each tag.
        EXPECT_GE(found, 2) << tag;
    }
}

TEST_F(SceneContract, HudPaths) {
    // The counters are found by index alone: the resources panel is the HUD's first child, with
    // money in its first entry and gems in its second. Reordering the panel would swap or lose
    // them.
    GameObject* resources = Root("HUD")->GetChild(0);
    EXPECT_NE(Child(resources, {0, 0})->GetComponent<Text>(), nullptr) << "money counter";
    EXPECT_NE(Child(resources, {1, 0})->GetComponent<Text>(), nullptr) << "gem counter";
    // There is one health bar more than there are hostages, while the help texts below match the
    // hostages exactly. All bars start hidden.
    ASSERT_EQ(game->healthBarParent->childCount(), map.hostages + 1);
    for (int i = 0; i < game->healthBarParent->childCount(); ++i) {
        EXPECT_NE(Child(game->healthBarParent.get(), {i, 0})->GetComponent<Image>(), nullptr) << "bar " << i;
        EXPECT_FALSE(game->healthBarParent->GetChild(i)->activeSelf());
    }
    EXPECT_EQ(game->helpTextParent->childCount(), map.hostages);
}

TEST_F(SceneContract, RegistryWiring) {
    EXPECT_TRUE(game->fogPlane);
    EXPECT_TRUE(Root("Main Camera")->CompareTag("MainCamera"));
    // Five is fixed here on purpose, since the materials follow the map's palette index by index:
    // material 3 must have colour 3. A changed order fails even if all the colours are there.
    ASSERT_EQ(game->stickmanMaterials.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(game->stickmanMaterials[i].GetColor(Material::kBaseColor), map.palette[i]);
    }
    // The number of sound effects is written out, so adding or removing one means changing this
    // line too.
    EXPECT_EQ(SoundSynth::Effects().size(), 19u);
}

// True means that the two layers pass through each other, false that they meet. Bullets and pads
// are triggers, so a false here doesn't make them solid, but they need it to notice a zombie or
// the hero at all.
TEST_F(SceneContract, GatesStopZombiesAndLetTheHeroThrough) {
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kGate, Layers::kHero));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kGate, Layers::kZombie));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kWall, Layers::kHero));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kBullet, Layers::kZombie));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kBullet, Layers::kWall));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kPad, Layers::kHero));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kPad, Layers::kZombie));
}

// Wherever the hero stands, the camera shows ground out to the corners of the portrait screen:
// a world's floor or the meadow beneath them all, never the end of the land.
TEST_F(SceneContract, FromEveryCornerOfEveryWorldTheCameraSeesOnlyLand) {
    GameObject* scenery = Root("Scenery");
    ASSERT_NE(scenery, nullptr);
    // Each world has its own stretch of land; together they cover the ground.
    std::vector<const GameObject*> land;
    for (int i = 0; i < scenery->childCount(); ++i) {
        if (scenery->GetChild(i)->name() == "Land") land.push_back(scenery->GetChild(i));
    }
    // One piece of land for each world. It also keeps the search below from running over an empty
    // list.
    ASSERT_EQ(land.size(), static_cast<size_t>(worldCount()));
    // Takes a piece's scale as its full size and its position as the centre: a piece at x = 0 with
    // scale 40 reaches from -20 to 20. Height is left out. The edges count as land, so a point
    // exactly on the seam between two pieces is covered.
    const auto onLand = [&land](glm::vec3 ground) {
        return std::any_of(land.begin(), land.end(), [ground](const GameObject* piece) {
            const glm::vec3 half = piece->localScale() * 0.5f;
            return std::abs(ground.x - piece->position().x) <= half.x &&
                   std::abs(ground.z - piece->position().z) <= half.z;
        });
    };
    GameObject* cameraObject = Root("Main Camera");
    auto* camera = cameraObject->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    const MapData::Bounds& bounds = map.bounds;
    for (int w = 0; w < worldCount(); ++w) {
        const glm::vec3 base = map.worlds[static_cast<size_t>(w)].base;
        // The hero's ground begins where the last world's ended, at its fence. The first world has
        // none before it and uses the map's back limit: with a base at 0 and a back limit of 12 it
        // would begin at -12.
        const float back = w == 0 ? base.z - bounds.back : map.worlds[static_cast<size_t>(w) - 1].base.z + bounds.fence;
        const float front = base.z + bounds.fence;
        // The four corners of the ground the hero can walk on in this world are the extremes,
        // where the camera gets nearest to the end of the land.
        for (const glm::vec3 hero :
             {glm::vec3(-bounds.halfWidth, 0.0f, back), glm::vec3(bounds.halfWidth, 0.0f, back),
              glm::vec3(-bounds.halfWidth, 0.0f, front), glm::vec3(bounds.halfWidth, 0.0f, front)}) {
            // Places the camera directly at its offset from the hero, since no script runs here to
            // make it follow him. Its rotation stays as it was built.
            cameraObject->SetPosition(hero + map.cameraOffset);
            const auto width = static_cast<float>(camera->pixelWidth()),
                       height = static_cast<float>(camera->pixelHeight());
            for (const glm::vec2 corner :
                 {glm::vec2(0.0f), glm::vec2(width, 0.0f), glm::vec2(0.0f, height), glm::vec2(width, height)}) {
                SCOPED_TRACE(testing::Message() << "world " << w << ", hero at (" << hero.x << ", " << hero.z
                                                << "), screen corner (" << corner.x << ", " << corner.y << ")");
                const Ray ray = camera->ScreenPointToRay(corner);
                // The ray has to point down before the next line divides by its y: a level ray
                // would divide by zero and a rising one would meet the ground behind the camera.
                ASSERT_LT(ray.direction.y, 0.0f) << "the corner looks at the sky";
                // Finds where the ray reaches height 0: from a height of 10 with a direction y of
                // -0.5 the distance is 20, and 10 - 20 * 0.5 = 0.
                const glm::vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
                EXPECT_TRUE(onLand(ground)) << "ground at (" << ground.x << ", " << ground.z << ")";
            }
        }
    }
}

// Outside the walls every world has woods along both sides, so its edges never look bare.
TEST_F(SceneContract, WoodsLineBothSidesOfEveryWorld) {
    GameObject* scenery = Root("Scenery");
    ASSERT_NE(scenery, nullptr);
    for (int w = 0; w < worldCount(); ++w) {
        const glm::vec3 base = map.worlds[static_cast<size_t>(w)].base;
        int left = 0, right = 0;
        for (int i = 0; i < scenery->childCount(); ++i) {
            GameObject* patch = scenery->GetChild(i);
            auto* bounds = patch->GetComponent<RenderBounds>();
            // Only patches that hold something count, so an empty group named Woods can't stand in
            // for trees.
            if (patch->name() != "Woods" || !bounds || patch->childCount() == 0) continue;
            // The bounds' centre is an offset from the patch, so the two are added to get the
            // place in the world. It is this middle, not the patch's origin, that decides the side
            // and the world.
            const glm::vec3 centre = patch->position() + bounds->centre;
            // A patch counts for a world if its middle is no farther from the base along z than
            // the fence, in front or behind.
            if (std::abs(centre.z - base.z) > map.bounds.fence) continue;
            // Woods whose middle lies within the walls count for neither side, so both sides need
            // a patch of their own.
            if (centre.x < -map.bounds.halfWidth) ++left;
            if (centre.x > map.bounds.halfWidth) ++right;
        }
        EXPECT_GT(left, 0) << "world " << w << " has no woods on its left";
        EXPECT_GT(right, 0) << "world " << w << " has no woods on its right";
    }
}

}  // namespace
