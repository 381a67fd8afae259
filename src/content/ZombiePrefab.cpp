#include "content/ZombiePrefab.h"

#include <string>

#include "content/AnimatorControllers.h"
#include "content/Colours.h"
#include "content/Shapes.h"
#include "game/enemies/DeathBurst.h"
#include "game/enemies/Enemy.h"
#include "game/shared/Layers.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBounds.h"

namespace {
constexpr glm::vec4 kEyes{0.95f, 0.15f, 0.10f, 1.0f};
constexpr glm::vec4 kRags{0.48f, 0.42f, 0.32f, 1.0f};
constexpr glm::vec4 kTrousers{0.24f, 0.26f, 0.34f, 1.0f};
}  // namespace

GameObject* ZombiePrefab::Build(Scene& scene, GameObject* parent, int index, glm::vec3 localPosition) {
    GameObject* zombie = Shapes::Empty(scene, "Zombie" + std::to_string(index), parent, localPosition);
    zombie->SetTag("Enemy");
    zombie->SetLayer(Layers::kZombie);
    auto* body = zombie->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    auto* capsule = zombie->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    zombie->AddComponent<Animator>(AnimatorControllers::Zombie());
    // Holds the whole zombie, standing with arms out or lying dead, so that one test skips him
    // when he is out of view: most of a horde is.
    zombie->AddComponent<RenderBounds>(glm::vec3(0.0f, 0.75f, -0.45f), 1.5f);

    // Hunched forward, head low and thrust out, one arm reaching higher than the other, in a torn
    // shirt and dark trousers: as many shapes as a plain one, since hordes draw thousands of them.
    GameObject* rig = Shapes::Empty(scene, "Armature", zombie);
    GameObject* head = Shapes::Solid(scene, "Head", rig, PrimitiveType::Sphere, {0.0f, 1.5f, 0.32f}, glm::vec3(0.34f),
                                     Colours::kZombieSkin);
    for (float side : {-1.0f, 1.0f}) {
        Shapes::Solid(scene, "Eye", head, PrimitiveType::Box, {0.2f * side, 0.08f, 0.42f}, glm::vec3(0.16f), kEyes);
    }
    for (float side : {-1.0f, 1.0f}) {
        // Arms held out in front, as zombies do; the left one sags.
        Shapes::Solid(scene, side < 0 ? "LeftArm" : "RightArm", rig, PrimitiveType::Box,
                      {0.26f * side, side < 0 ? 1.18f : 1.3f, 0.42f}, {0.11f, 0.11f, 0.62f}, Colours::kZombieSkin);
        Shapes::Solid(scene, side < 0 ? "LeftLeg" : "RightLeg", rig, PrimitiveType::Box, {0.13f * side, 0.45f, 0.0f},
                      {0.14f, 0.9f, 0.14f}, kTrousers);
    }
    GameObject* torso =
        Shapes::Solid(scene, "Body", zombie, PrimitiveType::Capsule, {0.0f, 1.1f, 0.1f}, {0.47f, 0.37f, 0.33f}, kRags);
    torso->SetLocalEulerAngles({28.0f, 0.0f, -6.0f});
    auto* enemy = zombie->AddComponent<Enemy>();
    // Last among the children: the game reaches the rig and body by their places.
    auto* burst =
        Shapes::Empty(scene, "BurstFx", zombie, {0.0f, 1.1f, 0.0f})->AddComponent<ParticleSystem>("ZombieBurst");
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = 0.7f;
    auto* onDeath = zombie->AddComponent<DeathBurst>();
    onDeath->enemy = enemy;
    onDeath->burst = burst;
    return zombie;
}
