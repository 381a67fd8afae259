/*
 * Finds decoy mines by the tag on their pads, climbs to each mine's root and hands the new `Mine`
 * its two effects, then adds one controller. It expects a fully built scene, since it relies on
 * tags, parents and child order.
 */
#include "content/MinersWiring.h"

#include <spdlog/spdlog.h>

#include "content/Shapes.h"
#include "game/units/Mine.h"
#include "game/units/MineController.h"
#include "platform/core/Scene.h"

namespace {

// The decoy mine's make-up (see DecoyMinePrefab): child 2 the fuse, child 3 the blast.
constexpr int kFuseChild = 2;
constexpr int kBlastChild = 3;

// Null when the child or its particle system is missing; `Wire` passes that null on to the mine.
ParticleSystem* EffectOf(const GameObject& mine, int child) {
    GameObject* object = mine.GetChild(child);
    return object ? object->GetComponent<ParticleSystem>() : nullptr;
}

}  // namespace

void MinersWiring::Wire(Scene& scene) {
    for (GameObject* pad : scene.FindObjectsWithTag("MineExplosion")) {
        GameObject* holder = pad->parent();
        GameObject* root = holder ? holder->parent() : nullptr;
        if (!root) {
            spdlog::warn("decoy-mine pad '{}' has no mine two levels above it", pad->name());
            continue;
        }
        auto* mine = root->AddComponent<Mine>();
        mine->mineParticle = EffectOf(*root, kFuseChild);
        mine->explosionParticle = EffectOf(*root, kBlastChild);
    }
    Shapes::Empty(scene, "MineController", nullptr)->AddComponent<MineController>();
}
