/*
 * Registers a scene recipe, loads it, steps the engine until the hero's loading cover lets time
 * run, and then gives tests short ways to the objects made. Load has to come before the accessors,
 * which go through GamePlay::instance and PlayerController::instance and dereference without a
 * check. Objects are looked up by child index, so the order of creation in the recipe is the order
 * of lookup later. Ground positions are turned into world points through the stored world number,
 * and hiring takes the hostages in turn through one counter.
 */
#include "game/units/support/BaseScene.h"

#include <algorithm>
#include <string>

#include "content/BuildersWiring.h"
#include "content/HeroPrefab.h"
#include "content/HostagePrefab.h"
#include "content/Shapes.h"
#include "content/StructurePrefab.h"
#include "game/player/PlayerController.h"
#include "game/shared/Layers.h"
#include "game/units/Builder.h"
#include "game/units/Building.h"
#include "game/units/Hostage.h"
#include "game/units/support/GamePlaySetup.h"
#include "game/world/GamePlay.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Frames.h"

namespace {

constexpr glm::vec3 kWallSize{2.5f, 1.6f, 0.5f};
constexpr glm::vec3 kLeafSize{1.0f, 1.6f, 0.4f};
constexpr float kBaseAreaSize = 12.0f;

GameObject* Empty(Scene& scene, const std::string& name, GameObject* parent, glm::vec3 at = {}) {
    return Shapes::Empty(scene, name, parent, at);
}

// A group with one child per world; `fill` adds what world w holds.
GameObject* PerWorld(Scene& scene, const char* name, const std::function<void(GameObject&, int)>& fill = {}) {
    // The group itself stays at the default position, so a world's child lands at Origin(w): for w
    // = 2 "Mines2" sits at (600, 0, 0). Without `fill` the children stay empty.
    GameObject* group = Empty(scene, name, nullptr);
    for (int w = 0; w < BaseScene::kWorlds; ++w) {
        GameObject* world = Empty(scene, name + std::to_string(w), group, BaseScene::Origin(w));
        if (fill) fill(*world, w);
    }
    return group;
}

// The fill is child 0 of the bar, and the bar starts hidden.
GameObject* HealthBar(Scene& scene, GameObject* parent, int index) {
    GameObject* bar = Empty(scene, "Bar" + std::to_string(index), parent);
    bar->AddComponent<RectTransform>();
    Empty(scene, "Fill", bar)->AddComponent<Image>();
    bar->SetActive(false);
    return bar;
}

}  // namespace

// `input` is declared before `engine`, so it is built first and destroyed last; the pointer handed
// over here stays valid for the engine's whole life.
BaseScene::BaseScene() { engine.input().SetBackend(&input); }

void BaseScene::Load() {
    // The recipe runs only when the scene loads and reads `structures` and `extra` at that moment.
    engine.scenes().Register("Base", [this](Scene& scene) {
        GamePlay* game = &SetUpGamePlay(scene, kWorlds);
        game->zombiePlacesGrandParent = PerWorld(scene, "ZombiePlaces");
        game->orderedGemsGrandParent = PerWorld(scene, "GemStacks");
        game->mineGrandParent = PerWorld(scene, "Mines");
        game->mineCollectPlaceGrandParent = PerWorld(scene, "CollectPlaces", [&](GameObject& world, int) {
            // Set 500 units out, so that it is well clear of the base area.
            Empty(scene, "CollectPlace", &world, {0.0f, 0.0f, 500.0f});
        });
        GameObject* bases = PerWorld(scene, "Bases", [&](GameObject& world, int) {
            GameObject* area = Empty(scene, "BaseArea", &world);
            area->SetLayer(Layers::kPad);
            auto* box = area->AddComponent<BoxCollider>();
            box->SetSize({kBaseAreaSize, 1.0f, kBaseAreaSize});
            box->SetTrigger(true);
        });
        // Wired after the fill has run for each world, so the base areas are already there.
        BuildersWiring::Wire(*bases);
        game->basesGrandParent = bases;
        game->buildingsGrandParent = PerWorld(scene, "Buildings", [&](GameObject& world, int) {
            // The same list goes into each world, so entry i is found again as child i by
            // `structure(i)`.
            for (const Structure& s : structures) {
                MapData::Structure piece;
                piece.name = s.name;
                piece.position = s.position;
                piece.size = piece.isGateLeaf() ? kLeafSize : kWallSize;
                StructurePrefab::Build(scene, &world, piece);
            }
        });

        GameObject* hostages = Empty(scene, "Hostages", nullptr);
        for (int i = 0; i < kHostages; ++i) HostagePrefab::Build(scene, hostages, i, kPalette[2], 1);
        game->hostageParent = hostages;
        GameObject* bars = Empty(scene, "HealthBars", nullptr);
        // The `<=` makes five bars for four hostages, the additional one being the hero's.
        for (int i = 0; i <= kHostages; ++i) HealthBar(scene, bars, i);
        game->healthBarParent = bars;
        // Pushed in palette order, so material i has colour kPalette[i] and a test can compare by
        // index.
        for (size_t i = 0; i < std::size(kPalette); ++i) {
            game->stickmanMaterials.push_back(Shapes::Colour("Stickman" + std::to_string(i), kPalette[i]));
        }

        HeroPrefab::Build(scene, kAway, kPalette[3], 1);
        if (extra) extra(scene);
    });
    // A failing ASSERT returns from Load only; the calling test body would still go on.
    ASSERT_TRUE(engine.scenes().LoadNow("Base"));
    // The hero holds the game still behind his loading cover for the first seconds.
    StepWhileFrozen(engine, 600, 1.0 / 60.0);
    ASSERT_NE(Time::timeScale(), 0.0f);
    // The hero was built at kAway without regard to the world; this adds the stored world's
    // origin. In world 1 he moves from (0, 0, -100) to (300, 0, -100).
    PutHero({kAway.x, kAway.z});
}

glm::vec3 BaseScene::Origin(int world) { return {BaseScene::kWorldSpacing * static_cast<float>(world), 0.0f, 0.0f}; }

// The second coordinate becomes z. With world 1 stored, (4, -5) gives (304, 0, -5); with nothing
// stored, world 0 is used.
glm::vec3 BaseScene::Ground(glm::vec2 position) {
    return Origin(Prefs::GetInt("World", 0)) + glm::vec3(position.x, 0.0f, position.y);
}

void BaseScene::Frames(int count, double seconds) { StepFrames(engine, count, seconds); }

GamePlay& BaseScene::game() const { return *GamePlay::instance; }

GameObject& BaseScene::structure(int index) const { return *game().buildingsParent->GetChild(index); }

Building& BaseScene::building(int index) const { return *structure(index).GetComponent<Building>(); }

// Health is filled before Repair runs, and the piece is shown before it is registered with the
// game.
void BaseScene::MakeWhole(int index) const {
    Building& piece = building(index);
    piece.health = piece.fullHealthPoint;
    piece.Repair();
    structure(index).SetActive(true);
    game().AddBuilding(structure(index));
}

Builder& BaseScene::Hire(glm::vec2 position) { return *TakeHostage(position).AddComponent<Builder>(); }

// Hostages are used up in order, starting at 0, and are not given back. A test can take kHostages
// of them, counting those taken through Hire; a fifth call would ask for a child that Load did not
// make.
GameObject& BaseScene::TakeHostage(glm::vec2 position) {
    GameObject& unit = hostage(hired_++);
    unit.SetPosition(Ground(position));
    unit.SetActive(true);
    // As the hiring pad does it: the hostage takes no further step before it goes at the frame's end.
    auto* hostageBehaviour = unit.GetComponent<Hostage>();
    hostageBehaviour->SetEnabled(false);
    Destroy(hostageBehaviour);
    return unit;
}

GameObject& BaseScene::hostage(int index) const { return *game().hostageParent->GetChild(index); }

GameObject& BaseScene::hero() const { return PlayerController::instance->gameObject(); }

void BaseScene::PutHero(glm::vec2 position) const { hero().GetComponent<Rigidbody>()->SetPosition(Ground(position)); }

// Relies on the prefab's child order: the renderer sits on child 1 of child 0.
glm::vec4 BaseScene::BodyColour(const GameObject& unit) const {
    return unit.GetChild(0)->GetChild(1)->GetComponent<MeshRenderer>()->material().GetColor(Material::kBaseColor);
}

GameObject& BaseScene::healthBar(int index) const { return *game().healthBarParent->GetChild(index); }

// Compares addresses, so another object of the same name does not count; an empty list gives
// false.
bool BaseScene::Listed(const std::vector<Ref<GameObject>>& list, const GameObject& object) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& entry) { return entry.get() == &object; });
}
