#include "content/TowerPrefab.h"

#include "content/BulletPrefab.h"
#include "content/Colours.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr float kTowerHeight = 2.4f;
}  // namespace

TowerPrefab::Parts TowerPrefab::Build(Scene& scene, GameObject* parent, const std::string& padName, glm::vec3 position,
                                      int bullets) {
    Parts parts;
    parts.tower = Shapes::Empty(scene, "Turret" + padName, parent);
    parts.tower->SetPosition(position);
    parts.tower->AddComponent<BoxCollider>()->SetSize({1.6f, kTowerHeight, 1.6f});
    Shapes::Solid(scene, "Column", parts.tower, PrimitiveType::Box, {0.0f, kTowerHeight * 0.5f, 0.0f},
                  {1.4f, kTowerHeight, 1.4f}, Colours::kWood);

    parts.gun = Shapes::Empty(scene, "MachineGun", parts.tower, {0.0f, kTowerHeight, 0.0f});
    Shapes::Solid(scene, "Base", parts.gun, PrimitiveType::Cylinder, {0.0f, 0.1f, 0.0f}, {0.8f, 0.1f, 0.8f},
                  Colours::kMetal);
    parts.head = Shapes::Empty(scene, "Head", parts.gun, {0.0f, 0.5f, 0.0f});
    // Modelled lying down, as the aiming rules expect: the head's local z is the vertical and its
    // local -y looks ahead.
    parts.head->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    GameObject* barrel = Shapes::Empty(scene, "Minigun", parts.head);
    parts.bulletParent = Shapes::Empty(scene, "MinigunBullets", barrel, {0.0f, -0.9f, 0.0f});
    // The pool looks where the barrel points, so the bullets fly at the target.
    parts.bulletParent->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    BulletPrefab::Fill(scene, parts.bulletParent, bullets);
    parts.spinner = Shapes::Solid(scene, "Barrels", barrel, PrimitiveType::Cylinder, {0.0f, -0.45f, 0.0f},
                                  {0.25f, 0.45f, 0.25f}, Colours::kMetal);
    parts.muzzle = Shapes::Empty(scene, "Muzzle", barrel, {0.0f, -0.95f, 0.0f});
    parts.tower->SetActive(false);
    return parts;
}
