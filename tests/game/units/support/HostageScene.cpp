/*
 * Runs a small hostage game one physics step at a time and moves its actors straight to where a
 * test needs them. Load must come first: it builds the scene, keeps pointers to the parts it made,
 * and steps until the game is no longer frozen. The helpers then change positions or touches and
 * step, so that a rescue or a hire comes from the game's own rules and not from a direct call.
 * Game, hero and spawner are reached through static instances, so they belong to the loaded scene.
 */
#include "game/units/support/HostageScene.h"

#include <string>

#include "content/Colours.h"
#include "content/DefendersWiring.h"
#include "content/HostagePrefab.h"
#include "content/PadPrefab.h"
#include "content/Shapes.h"
#include "content/TowerPrefab.h"
#include "content/ZombiePrefab.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/units/Hostage.h"
#include "game/units/HostageController.h"
#include "game/units/SpawnPlace.h"
#include "game/units/Warrior.h"
#include "game/units/support/GamePlaySetup.h"
#include "game/world/GamePlay.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/Frames.h"

namespace {

constexpr glm::vec3 kSoldierPad{0.0f, 0.0f, -40.0f};
// The touch starts at the middle of the 1080 pixel width. A push of (1, 0) drags it by kDrag, from
// x 540 to 620.
constexpr glm::vec2 kTouch{540.0f, 600.0f};
constexpr float kDrag = 80.0f;

GameObject* Empty(Scene& scene, const std::string& name, GameObject* parent, glm::vec3 at = {}) {
    return Shapes::Empty(scene, name, parent, at);
}

}  // namespace

HostageScene::HostageScene() {
    // The engine gets a pointer to the fixture's own input, which is declared before the engine
    // and so is destroyed after it.
    engine.input().SetBackend(&input);
    input.SetScreenSize(1080, 1920);
}

void HostageScene::Load() {
    engine.scenes().Register("Hostages", [this](Scene& scene) {
        GamePlay* gamePlay = &SetUpGamePlay(scene, kWorlds);
        // Names and groups share one index: 0 holds the spawn places and 3 the collect places, and
        // the assignments to GamePlay below rely on that order.
        GameObject* groups[6] = {};
        const char* names[6] = {"ZombiePlaces", "GemStacks", "Mines", "CollectPlaces", "Bases", "Buildings"};
        for (int g = 0; g < 6; ++g) {
            groups[g] = Empty(scene, names[g], nullptr);
            for (int w = 0; w < kWorlds; ++w) Empty(scene, names[g] + std::to_string(w), groups[g]);
        }
        // Each world gets the same places. Its collect place stands at z 500, far beyond the
        // default spawn places, which reach 30 units from the origin.
        for (int w = 0; w < kWorlds; ++w) {
            GameObject* worldPlaces = groups[0]->GetChild(w);
            for (size_t i = 0; i < places.size(); ++i)
                Empty(scene, "Place" + std::to_string(i), worldPlaces, places[i]);
            Empty(scene, "CollectPlace", groups[3]->GetChild(w), {0.0f, 0.0f, 500.0f});
        }
        gamePlay->zombiePlacesGrandParent = groups[0];
        gamePlay->orderedGemsGrandParent = groups[1];
        gamePlay->mineGrandParent = groups[2];
        gamePlay->mineCollectPlaceGrandParent = groups[3];
        gamePlay->basesGrandParent = groups[4];
        gamePlay->buildingsGrandParent = groups[5];
        for (size_t i = 0; i < std::size(kPalette); ++i) {
            gamePlay->stickmanMaterials.push_back(Shapes::Colour("Stickman" + std::to_string(i), kPalette[i]));
        }

        zombies_ = Empty(scene, "Zombies", nullptr);
        for (int i = 0; i < kZombies; ++i) ZombiePrefab::Build(scene, zombies_, i, {0.0f, 0.0f, 200.0f});
        hostages_ = Empty(scene, "Hostages", nullptr);
        for (int i = 0; i < kHostages; ++i) HostagePrefab::Build(scene, hostages_, i, kPalette[1], 3);
        gamePlay->hostageParent = hostages_;
        if (withSpawner) Empty(scene, "HostageController", nullptr)->AddComponent<HostageController>();

        GameObject* camera = Empty(scene, "Main Camera", nullptr, {0.0f, 30.0f, -20.0f});
        camera->SetTag("MainCamera");
        camera->LookAt(glm::vec3(0.0f));
        camera->AddComponent<Camera>();

        // Twenty-one health bars, one per hostage and one for the hero, but twenty help texts.
        hud_ = HudPrefab::Build(scene, kHostages + 1, kHostages);
        gamePlay->healthBarParent = hud_.healthBars;
        gamePlay->helpTextParent = hud_.helpTexts;

        GameObject* props = Empty(scene, "Props", nullptr);
        PadPrefab::Trigger(scene, "SoldierPad", props, kSoldierPad, "Warrior", 2.0f, Colours::kPad);
        gun_ = TowerPrefab::Build(scene, props, "TowerPad", kTower, 6).gun;

        // The hero is built after the HUD because his joystick, knob and loading panel are taken
        // from it.
        hero_ = HeroPrefab::Build(scene, heroStart, kPalette[3], 1);
        hero_.controller->joystickParent = hud_.joystick;
        hero_.controller->joystick = hud_.knob;
        hero_.controller->loadingPanel = hud_.loadingPanel;

        DefendersWiring::Wire(scene, groups[0]);
    });
    // A failed ASSERT leaves Load but not the test that called it. The 600 frames of 1/60 s give
    // the loading cover ten seconds to go, and the check after them catches a game that still
    // stands at time scale 0.
    ASSERT_TRUE(engine.scenes().LoadNow("Hostages"));
    // The hero holds the game still behind his loading cover for the first seconds.
    StepWhileFrozen(engine, 600, 1.0 / 60.0);
    ASSERT_NE(Time::timeScale(), 0.0f);
}

void HostageScene::Steps(int count) { StepFrames(engine, count, kStep); }

void HostageScene::Run(float seconds) { Steps(FramesIn(seconds, kStep)); }

GamePlay& HostageScene::game() const { return *GamePlay::instance; }
PlayerController& HostageScene::hero() const { return *PlayerController::instance; }
HostageController& HostageScene::spawner() const { return *HostageController::hostageController; }
GameObject& HostageScene::hostage(int index) const { return *hostages_->GetChild(index); }

// Gives null when the object has no Hostage left, or just ones marked for destruction, as after a
// hire. ShowHostage dereferences the result, so it needs a hostage that has not changed its role.
Hostage* HostageScene::HostageOf(int index) const {
    // A replaced behaviour lingers until the end of its frame: the live one is the enabled one.
    for (Hostage* behaviour : hostage(index).GetComponents<Hostage>()) {
        if (!behaviour->destroyRequested()) return behaviour;
    }
    return nullptr;
}

// Counts by the object's own flag, whatever its role, so a follower or a hired soldier counts as
// long as it is shown.
int HostageScene::ActiveHostages() const {
    int active = 0;
    for (int i = 0; i < kHostages; ++i) active += hostage(i).activeSelf() ? 1 : 0;
    return active;
}

// Object and body move together, so code that reads the object before the next physics step sees
// the same place as the physics.
void HostageScene::PutHero(glm::vec3 at) const {
    hero().gameObject().SetPosition(at);
    if (auto* body = hero().GetComponent<Rigidbody>()) body->SetPosition(at);
}

// Press and drag fall in separate frames, so the game sees where the touch began before it moves.
// A call takes two steps, or three when it first has to release an earlier push.
void HostageScene::Walk(glm::vec2 direction) {
    if (walking_) StopWalking();
    input.Press(kTouch.x, kTouch.y);
    Step();
    input.Drag(kTouch.x + direction.x * kDrag, kTouch.y + direction.y * kDrag);
    Step();
    walking_ = true;
}

void HostageScene::StopWalking() {
    input.Release();
    Step();
    walking_ = false;
}

// The sequences stop first, so that none can place another hostage while the rest is cleared. All
// twenty hostages are hidden, rescued ones too, and the places are freed under the current places
// parent. It needs a scene loaded with the spawner.
void HostageScene::QuietSpawner() {
    spawner().StopAllSequences();
    for (int i = 0; i < kHostages; ++i) hostage(i).SetActive(false);
    GameObject& placesParent = *game().zombiePlacesParent;
    for (int i = 0; i < placesParent.childCount(); ++i) {
        placesParent.GetChild(i)->GetComponent<SpawnPlace>()->hasHostage = false;
    }
}

// The position is set before the object is shown, so code that runs on activation already finds it
// in place.
Hostage& HostageScene::ShowHostage(int index, glm::vec3 at) {
    GameObject& object = hostage(index);
    object.SetPosition(at);
    object.SetActive(true);
    return *HostageOf(index);
}

// The hero lands one unit beside the hostage and the rescue has ten steps, 0.2 s, to happen. He
// stays there afterwards.
void HostageScene::Rescue(int index, glm::vec3 at) {
    Hostage& waiting = ShowHostage(index, at);
    PutHero(at + glm::vec3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 10 && !waiting.isRescued; ++i) Step();
    ASSERT_TRUE(waiting.isRescued);
}

// Needs at least one saved hostage, since the front of the list is read before the hero reaches
// the pad. The hire has up to 60 steps, 1.2 s; then the hero goes back to heroStart, which must
// lie off the pad, so that he does not go on hiring.
Warrior& HostageScene::HireSoldier() {
    GameObject* first = game().savedHostages.front().get();
    PutHero(kSoldierPad);
    for (int i = 0; i < 60 && !first->GetComponent<Warrior>(); ++i) Step();
    PutHero(heroStart);
    Step();
    Warrior* soldier = first->GetComponent<Warrior>();
    EXPECT_NE(soldier, nullptr);
    return *soldier;
}

// The speed is zeroed after Reincarnate, so the zombie stands still whatever speed that call
// leaves behind.
Enemy& HostageScene::Zombie(int index, glm::vec3 at) {
    auto* enemy = zombies_->GetChild(index)->GetComponent<Enemy>();
    enemy->gameObject().SetActive(true);
    enemy->Reincarnate();
    enemy->speed = 0.0f;
    enemy->rb->SetPosition(at);
    return *enemy;
}

// Relies on the prefab's child order: the body mesh is the second child of the first child.
glm::vec4 HostageScene::BodyColour(const GameObject& unit) const {
    return unit.GetChild(0)->GetChild(1)->GetComponent<MeshRenderer>()->material().GetColor(Material::kBaseColor);
}
