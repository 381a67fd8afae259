/*
 * Builds the small scene the zombie tests run in and gives them handles on it. Load registers a
 * scene builder, loads the scene at once and runs one frame, and it has to come before the other
 * helpers, which reach the scene through the `instance` pointers of its components. Spawn and
 * Structure then bring zombies and buildings into play through the game's own calls and lists. The
 * remaining helpers only read the pool, the list of zombies in play and the colours.
 */
#include "game/enemies/support/ZombieScene.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <string>

#include "content/ZombiePrefab.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/units/Building.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "support/Frames.h"

ZombieScene::ZombieScene() {
    // The scene holds only the zombies' share of the world; the registry would report every other
    // group (labels, mines, bases) as missing at each load.
    spdlog::set_level(spdlog::level::err);
}

// The log level is global to the process, so it is put back for the tests that follow.
ZombieScene::~ZombieScene() { spdlog::set_level(spdlog::level::info); }

void ZombieScene::Load(const Layout& layout) {
    // Stored before the load, so that the scene already finds the chosen world when it starts.
    Prefs::SetInt("World", layout.world);
    // The layout is captured by value because the builder stays registered after this call, while
    // Load() without arguments passes a temporary.
    engine.scenes().Register("Game", [layout](Scene& scene) {
        GameObject* templates = scene.CreateObject("Templates");
        // Under an inactive parent the coin serves as a pattern for copies and does not itself lie
        // in play.
        templates->SetActive(false);
        GameObject* coin = scene.CreateObject("Coin", templates);
        coin->SetTag("Money");

        GameObject* enemies = scene.CreateObject("Enemies");
        GameObject* zombies = scene.CreateObject("Zombies", enemies);
        for (int i = 0; i < layout.zombies; ++i) {
            ZombiePrefab::Build(scene, zombies, i, {3.0f * static_cast<float>(i), 0.0f, 200.0f});
        }

        GameObject* places = scene.CreateObject("ZombiePlaces");
        GameObject* structures = scene.CreateObject("Structures");
        // Every world gets the same places and walls, so any `layout.world` from 0 to 5 finds its
        // own child group.
        for (int w = 0; w < kWorlds; ++w) {
            GameObject* worldPlaces = scene.CreateObject("World" + std::to_string(w), places);
            for (size_t p = 0; p < layout.places.size(); ++p) {
                scene.CreateObject("Place" + std::to_string(p), worldPlaces)->SetPosition(layout.places[p]);
            }
            GameObject* worldStructures = scene.CreateObject("World" + std::to_string(w), structures);
            for (int s = 0; s < layout.structures; ++s) {
                // The walls stand at x = 300, 303 and so on, far from the origin, where the tests
                // set up their own structures.
                scene.CreateObject("Wall" + std::to_string(s), worldStructures)
                    ->SetPosition({300.0f + 3.0f * static_cast<float>(s), 0.0f, 0.0f});
            }
        }

        auto* gamePlay = scene.CreateObject("GamePlay")->AddComponent<GamePlay>();
        // Wired by hand to the objects made above, which is why those are created first.
        gamePlay->zombieParent = zombies;
        gamePlay->zombiePlacesGrandParent = places;
        gamePlay->buildingsGrandParent = structures;
        gamePlay->moneyPrefabSerializeable = coin;
        for (int entry = 0; entry < 5; ++entry) {
            Material material("Palette" + std::to_string(entry));
            // Red rises by 0.1 per entry, 0.3 for entry 3, so each palette entry can be told apart
            // by its colour.
            material.SetColor(Material::kBaseColor, {0.1f * static_cast<float>(entry), 0.0f, 1.0f, 1.0f});
            gamePlay->stickmanMaterials.push_back(material);
        }

        scene.CreateObject("EnemyController", enemies)->AddComponent<EnemyController>();
        GameObject* hero = scene.CreateObject("Hero");
        hero->SetPosition(layout.heroAt);
        hero->AddComponent<PlayerController>();
    });
    // A failed assertion leaves only this function, and it needs a void return type.
    ASSERT_TRUE(engine.scenes().LoadNow("Game"));
    // The hero holds the game still behind his loading cover; these rules run in play.
    hero().startGame = true;
    Step();
}

void ZombieScene::Run(double seconds) { StepFrames(engine, FramesIn(seconds, kStep), kStep); }

GamePlay& ZombieScene::gamePlay() const { return *GamePlay::instance; }
EnemyController& ZombieScene::spawner() const { return *EnemyController::instance; }
PlayerController& ZombieScene::hero() const { return *PlayerController::instance; }

// The index is the order in which Load built the zombies, from 0 to `layout.zombies` - 1. It is
// not checked here.
Enemy& ZombieScene::zombie(int index) const { return *gamePlay().zombieParent->GetChild(index)->GetComponent<Enemy>(); }

// The zombie must be active before it is revived, and the position is set last so that it has the
// final word over any place given by the revival. It goes through the rigid body, not the object.
Enemy& ZombieScene::Spawn(int index, glm::vec3 at) {
    Enemy& enemy = zombie(index);
    enemy.gameObject().SetActive(true);
    enemy.Reincarnate();
    enemy.rb->SetPosition(at);
    return enemy;
}

GameObject& ZombieScene::Prop(const char* name, glm::vec3 at) {
    GameObject* object = engine.scenes().active().CreateObject(name);
    object->SetPosition(at);
    return *object;
}

Building& ZombieScene::Structure(glm::vec3 at, int health) {
    GameObject& object = Prop("Structure", at);
    auto* building = object.AddComponent<Building>();
    building->health = health;
    // This listing is what lets zombies find the building. Health is set before it, so the
    // building never stands in the list without its points.
    gamePlay().AddBuilding(object);
    return *building;
}

int ZombieScene::CoinsOnTheGround() {
    return static_cast<int>(engine.scenes().active().FindObjectsWithTag("Money").size());
}

glm::vec4 ZombieScene::BodyColor(const Enemy& enemy) const {
    // Relies on the prefab keeping the coloured mesh as its second child.
    return enemy.gameObject().GetChild(1)->GetComponent<MeshRenderer>()->material().GetColor(Material::kBaseColor);
}

glm::vec4 ZombieScene::PaletteColor(int entry) const {
    return gamePlay().stickmanMaterials[static_cast<size_t>(entry)].GetColor(Material::kBaseColor);
}

// Gives the count and not just a yes or no, so a zombie returned to the pool twice shows up as 2.
int ZombieScene::TimesInPool(const Enemy& enemy) const {
    const auto& pool = spawner().deadZombies;
    return static_cast<int>(std::count(pool.begin(), pool.end(), &enemy));
}

bool ZombieScene::InPool(const Enemy& enemy) const { return TimesInPool(enemy) > 0; }

bool ZombieScene::InPlay(const Enemy& enemy) const {
    const auto& zombies = gamePlay().zombies;
    // This list holds game objects, whereas the pool holds `Enemy` pointers, hence the different
    // comparison.
    return std::find(zombies.begin(), zombies.end(), &enemy.gameObject()) != zombies.end();
}
