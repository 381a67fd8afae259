/*
 * Adds hostages, their bars and labels, the palette and a touchable hero to the world scene, and
 * turns hostages into miners on request. LoadUnits must run before the other helpers, which look
 * things up by group name or through GamePlay in the loaded scene. MakeMiner swaps the role on an
 * existing hostage object, so the miner keeps that object's body, bar and index.
 */
#include "game/units/support/MinersScene.h"

#include <string>

#include "content/HostagePrefab.h"
#include "content/Shapes.h"
#include "game/player/PlayerController.h"
#include "game/units/Hostage.h"
#include "game/units/Miner.h"
#include "game/world/GamePlay.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace {
const glm::vec4 kPalette[] = {{0.1f, 0.1f, 0.1f, 1.0f},
                              {0.5f, 0.5f, 0.5f, 1.0f},
                              {0.2f, 0.6f, 0.9f, 1.0f},
                              {0.9f, 0.6f, 0.2f, 1.0f},
                              {1.0f, 0.0f, 0.0f, 1.0f}};
}  // namespace

// The units are made inside the world scene's load callback, where GamePlay and Hero can already
// be found by name. The caller's own additions run last and can therefore find all of these units.
void MinersScene::LoadUnits(Extra more) {
    Load([more](Scene& scene) {
        auto* game = scene.FindByName("GamePlay")->GetComponent<GamePlay>();
        for (size_t i = 0; i < std::size(kPalette); ++i) {
            game->stickmanMaterials.push_back(Shapes::Colour("Stickman" + std::to_string(i), kPalette[i]));
        }
        GameObject* hostages = Shapes::Empty(scene, "Hostages", nullptr);
        GameObject* bars = Shapes::Empty(scene, "HealthBars", nullptr);
        GameObject* helps = Shapes::Empty(scene, "HelpTexts", nullptr);
        // Seven bars for six hostages, the extra one for the hero. Each holds its fill Image as
        // child 0 and starts hidden.
        for (int i = 0; i <= kHostages; ++i) {
            GameObject* bar = Shapes::Empty(scene, "Bar" + std::to_string(i), bars);
            Shapes::Empty(scene, "Fill", bar)->AddComponent<Image>();
            bar->SetActive(false);
        }
        for (int i = 0; i < kHostages; ++i) {
            HostagePrefab::Build(scene, hostages, i, kPalette[2], 2);
            Shapes::Empty(scene, "Help" + std::to_string(i), helps);
        }
        game->hostageParent = hostages;
        game->healthBarParent = bars;
        game->helpTextParent = helps;

        GameObject* hero = scene.FindByName("Hero");
        hero->AddComponent<Rigidbody>();
        hero->AddComponent<CapsuleCollider>()->SetRadius(0.4f);
        if (more) more(scene);
    });
}

GameObject& MinersScene::hostage(int index) const { return *group("Hostages").GetChild(index); }

// The old Hostage is disabled before Destroy because a destroyed behaviour lingers until the end
// of its frame, and both roles would otherwise act in it. Call this once per index: a second call
// would add another Miner.
Miner& MinersScene::MakeMiner(int index, glm::vec3 at) {
    GameObject& object = hostage(index);
    object.SetPosition(at);
    object.SetActive(true);
    if (auto* old = object.GetComponent<Hostage>()) {
        old->SetEnabled(false);
        Destroy(old);
    }
    return *object.AddComponent<Miner>();
}

void MinersScene::PutHeroBody(glm::vec3 at) const {
    PlayerController::instance->GetComponent<Rigidbody>()->SetPosition(at);
}

// Follows the stickman rig's child order to the body mesh, so it fits hostages and the miners made
// from them alike.
glm::vec4 MinersScene::BodyColor(GameObject& unit) const {
    return unit.GetChild(0)->GetChild(1)->GetComponent<MeshRenderer>()->material().GetColor(Material::kBaseColor);
}

glm::vec4 MinersScene::PaletteColor(int entry) const { return kPalette[entry]; }

GameObject& MinersScene::mine(int index) const { return *gamePlay().mines[static_cast<size_t>(index)]; }

GameObject& MinersScene::collectPlace() const { return *gamePlay().mineCollectPlace; }
