#include "content/TowerPrefab.h"

#include "content/BulletPrefab.h"
#include "content/Colours.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr float kTowerHeight = 2.4f;
constexpr float kColumnWidth = 1.4f;
constexpr glm::vec4 kDarkWood{0.36f, 0.25f, 0.15f, 1.0f};

// A timber tower's few details, children of its column (whose scale is the column's size, so each
// piece is given in world units divided by it): corner posts, a band halfway up, and a platform
// rim with four low crenels around the gun: ten boxes, 120 triangles.
void Timbers(Scene& scene, GameObject* column) {
    const glm::vec3 size{kColumnWidth, kTowerHeight, kColumnWidth};
    const auto piece = [&](const char* name, glm::vec3 at, glm::vec3 extent, glm::vec4 colour) {
        Shapes::Solid(scene, name, column, PrimitiveType::Box, at / size, extent / size, colour);
    };
    const float corner = kColumnWidth * 0.5f;
    for (const glm::vec2 at : {glm::vec2(-corner, -corner), glm::vec2(corner, -corner), glm::vec2(-corner, corner),
                               glm::vec2(corner, corner)}) {
        piece("Post", {at.x, 0.0f, at.y}, {0.22f, kTowerHeight, 0.22f}, kDarkWood);
    }
    piece("Band", {0.0f, 0.0f, 0.0f}, {kColumnWidth + 0.08f, 0.16f, kColumnWidth + 0.08f}, kDarkWood);
    const float top = kTowerHeight * 0.5f;
    piece("Rim", {0.0f, top - 0.06f, 0.0f}, {kColumnWidth + 0.4f, 0.14f, kColumnWidth + 0.4f}, kDarkWood);
    const float edge = kColumnWidth * 0.5f + 0.1f;
    for (const glm::vec2 at :
         {glm::vec2(-edge, -edge), glm::vec2(edge, -edge), glm::vec2(-edge, edge), glm::vec2(edge, edge)}) {
        piece("Crenel", {at.x, top + 0.12f, at.y}, {0.3f, 0.24f, 0.3f}, Colours::kWood);
    }
}
}  // namespace

TowerPrefab::Parts TowerPrefab::Build(Scene& scene, GameObject* parent, const std::string& padName, glm::vec3 position,
                                      int bullets) {
    Parts parts;
    parts.tower = Shapes::Empty(scene, "Turret" + padName, parent);
    parts.tower->SetPosition(position);
    parts.tower->AddComponent<BoxCollider>()->SetSize({1.6f, kTowerHeight, 1.6f});
    GameObject* column =
        Shapes::Solid(scene, "Column", parts.tower, PrimitiveType::Box, {0.0f, kTowerHeight * 0.5f, 0.0f},
                      {kColumnWidth, kTowerHeight, kColumnWidth}, Colours::kWood);
    Timbers(scene, column);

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
