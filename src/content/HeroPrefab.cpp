/*
 * Assembles the hero under one root and returns pointers to the parts that other code drives. The
 * children are documented by index, so the order in which Build adds them must stay: bullets,
 * stickman, magnet, shield, muzzle flash. The stickman has to exist before the weapons, which hang
 * from its right hand. The controller comes last and is handed the bullet holder, the flash and
 * both boost visuals.
 */
#include "content/HeroPrefab.h"

#include "content/BulletPrefab.h"
#include "content/Colours.h"
#include "content/Shapes.h"
#include "content/StickmanPrefab.h"
#include "game/player/PlayerController.h"
#include "game/player/Shot.h"
#include "game/shared/Layers.h"
#include "game/shared/WeaponTable.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr glm::vec4 kGunAccent{0.95f, 0.75f, 0.10f, 1.0f};

// Barrel length and thickness of each weapon model, in the order of the weapon table.
constexpr glm::vec2 kWeaponShapes[WeaponTable::kCount] = {
    {0.30f, 0.08f}, {0.60f, 0.10f}, {0.70f, 0.08f}, {0.40f, 0.10f}, {0.90f, 0.18f}, {0.75f, 0.16f},
};

GameObject* Weapons(Scene& scene, GameObject* hand) {
    GameObject* holder = Shapes::Empty(scene, "Weapons", hand);
    for (int i = 0; i < WeaponTable::kCount; ++i) {
        // One index picks the shape, the name in the weapon table and the child slot in the
        // holder, so the three orders must agree. A larger table count without new shapes here
        // would give the extra weapons a size of zero.
        const glm::vec2 shape = kWeaponShapes[i];
        GameObject* weapon =
            Shapes::Empty(scene, std::string(WeaponTable::kWeapons[static_cast<size_t>(i)].name), holder);
        // Added before the solids so that it is child 0. It sits 0.05 past the barrel's end: a
        // 0.30 barrel is centred at z = 0.15, ends at 0.30 and has its muzzle at 0.35.
        Shapes::Empty(scene, "Muzzle", weapon, {0.0f, 0.0f, shape.x + 0.05f});
        Shapes::Solid(scene, "Barrel", weapon, PrimitiveType::Box, {0.0f, 0.0f, shape.x * 0.5f},
                      {shape.y, shape.y, shape.x}, Colours::kMetal);
        // A receiver and grip in the hero's colour mark his gun from his soldiers' rifles.
        Shapes::Solid(scene, "Receiver", weapon, PrimitiveType::Box, {0.0f, 0.02f, shape.x * 0.15f},
                      {shape.y * 1.6f, shape.y * 1.8f, shape.x * 0.35f}, kGunAccent);
        Shapes::Solid(scene, "Grip", weapon, PrimitiveType::Box, {0.0f, -shape.y * 1.2f, 0.0f},
                      {shape.y * 0.9f, shape.y * 1.8f, shape.y * 1.1f}, Colours::kWood);
        weapon->SetActive(false);  // the weapon rules show the chosen one
    }
    return holder;
}

}  // namespace

HeroPrefab::Parts HeroPrefab::Build(Scene& scene, glm::vec3 position, glm::vec4 bodyColour, int bullets) {
    Parts parts;
    parts.root = Shapes::Empty(scene, "Player", nullptr, position);
    parts.root->SetTag("Player");
    parts.root->SetLayer(Layers::kHero);
    // Without gravity the body is not pulled down, and with its rotation frozen a collision cannot
    // tip the upright capsule over.
    auto* body = parts.root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    // A centre at half the height makes the capsule run from y = 0 to 1.8, so the root's origin is
    // at his feet.
    auto* capsule = parts.root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});

    parts.bulletParent = Shapes::Empty(scene, "Bullets", parts.root, {0.0f, 1.0f, 0.4f});
    BulletPrefab::Fill(scene, parts.bulletParent, bullets);

    const StickmanPrefab::Parts stickman =
        StickmanPrefab::Build(scene, parts.root, bodyColour, StickmanPrefab::Gear::Hero);
    parts.model = stickman.model;
    parts.model->AddComponent<Shot>();
    parts.body = stickman.body;
    parts.weaponsParent = Weapons(scene, stickman.rightHand);

    // The boost visuals grow in to scale 30 (magnet) and 1 (shield): the magnet's disk is sized
    // so that at 30 it shows the 6 units of its reach.
    parts.magnet = Shapes::Empty(scene, "Magnet", parts.root, {0.0f, 0.05f, 0.0f});
    // At scale 30 the width of 0.4 becomes 12 across, a radius of 6.
    Shapes::Solid(scene, "Reach", parts.magnet, PrimitiveType::Cylinder, {}, {0.4f, 0.001f, 0.4f},
                  {0.8f, 0.3f, 1.0f, 0.35f});
    parts.magnet->SetActive(false);
    parts.shield = Shapes::Empty(scene, "Shield", parts.root, {0.0f, 1.0f, 0.0f});
    Shapes::Solid(scene, "Bubble", parts.shield, PrimitiveType::Sphere, {}, glm::vec3(2.2f), {0.3f, 0.7f, 1.0f, 0.3f});
    parts.shield->SetActive(false);
    parts.muzzleFlash = Shapes::Empty(scene, "MuzzleFlash", parts.root);
    auto* flash = parts.muzzleFlash->AddComponent<ParticleSystem>("MuzzleFlash");
    // One burst of 0.1 s per play, silent at load; the controller holds it as its bullet spawn
    // effect.
    flash->playOnAwake = false;
    flash->loop = false;
    flash->duration = 0.1f;

    parts.controller = parts.root->AddComponent<PlayerController>();
    parts.controller->bulletParent = parts.bulletParent;
    parts.controller->bulletSpawnParticle = flash;
    parts.controller->magnet = parts.magnet;
    parts.controller->shield = parts.shield;
    return parts;
}
