/*
 * Assembles one hidden hostage: a capsule on the root, then the stickman, the bullet holder and
 * the spawn effect, added in that order because it fixes them as children 0, 1 and 2.
 */
#include "content/HostagePrefab.h"

#include <string>

#include "content/BulletPrefab.h"
#include "content/Shapes.h"
#include "content/StickmanPrefab.h"
#include "game/shared/Layers.h"
#include "game/units/Hostage.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleSystem.h"

GameObject* HostagePrefab::Build(Scene& scene, GameObject* parent, int index, glm::vec4 bodyColour, int bullets) {
    GameObject* hostage = Shapes::Empty(scene, "Hostage" + std::to_string(index), parent);
    hostage->SetLayer(Layers::kUnit);
    auto* capsule = hostage->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);

    StickmanPrefab::Build(scene, hostage, bodyColour, StickmanPrefab::Gear::Worker);
    GameObject* holder = Shapes::Empty(scene, "Bullets", hostage, {0.0f, 1.0f, 0.4f});
    BulletPrefab::Fill(scene, holder, bullets);
    auto* spawn = Shapes::Empty(scene, "SpawnFx", hostage, {0.0f, 0.5f, 0.0f})->AddComponent<ParticleSystem>("Spawn");
    // A single burst of 0.6 s that waits to be played, so showing the hostage does not set it off.
    spawn->playOnAwake = false;
    spawn->loop = false;
    spawn->duration = 0.6f;
    hostage->AddComponent<Hostage>();
    hostage->SetActive(false);
    return hostage;
}
